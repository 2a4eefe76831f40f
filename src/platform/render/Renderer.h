#pragma once

#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/render/ShadowCascades.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace sr {

class Camera;
class Light;
class OverlayPass;
class RenderScene;
class RenderSettings;
class Window;
struct QualityPreset;

// What the last frame cost to draw, for the developer overlay.
struct RenderStats {
    int drawCalls = 0;          // every glDraw* call, shadow and full-screen passes included
    std::size_t triangles = 0;  // triangles submitted by those calls
    int objectsDrawn = 0;       // mesh renderers in view
    int objectsCulled = 0;      // mesh renderers outside the view
    int shadowCasters = 0;      // mesh renderers drawn into the shadow map's layers this frame
    int batches = 0;            // instanced groups in the main view
};

// Draws the world after LateUpdate: the sky, the shadow map of the first
// light, every visible MeshRenderer in instanced batches (one call per mesh
// and material), then the overlay passes, then shows the frame. The app makes
// it only for a windowed run; until a window is attached it draws nothing and
// touches no GL, so AddOverlay is safe anywhere.
class Renderer : public System {
public:
    explicit Renderer(World& world);
    ~Renderer() override;

    // After the other systems' late work (tweens, cameras that follow).
    int order() const override { return 1000; }
    void AfterLateUpdate(World& world) override;

    // Starts drawing into `window`, which must outlive the renderer. Throws
    // std::runtime_error when the shaders cannot be built.
    void AttachWindow(Window& window);
    bool attached() const { return window_ != nullptr; }

    // Overlays draw in the order they were added. Adding one twice is ignored.
    void AddOverlay(OverlayPass* pass);
    void RemoveOverlay(OverlayPass* pass);

    // Writes the pixels of frame `frame` (World frame count) to `file` as PNG,
    // overlays included, right after drawing it.
    // Each request writes its frame's picture once; several may wait at once.
    void RequestScreenshot(std::int64_t frame, std::filesystem::path file);
    // The earliest requested frame whose picture has not been written yet.
    std::optional<std::int64_t> firstPendingScreenshot() const;

    const RenderStats& stats() const { return stats_; }

private:
    struct Gl;
    // What the world pass needs to know of the sun and its shadow map: per
    // cascade, how the world maps onto its layer as it was last drawn, and
    // the view depths where one cascade hands over to the next.
    struct Sunlight {
        static constexpr int kMax = ShadowCascades::kMaxCascades;
        const Light* sun = nullptr;
        vec3 toSun{0, 1, 0};
        int cascades = 0;  // 0: no shadows
        int taps = 0;
        float texel = 0;   // one texel, in the map's uv
        std::array<glm::mat4, kMax> fromWorld{};  // to the layer's uv and depth, depth bias included
        std::array<float, kMax> normalOffset{};   // metres
        std::array<vec2, kMax> switches{};        // [i]: view depth where cascade i - 1 starts handing over, and its depth
        vec2 fade{0};                             // view depth times x plus y: 0 to 1 across the fade
    };
    void Draw(World& world);
    const Sunlight& DrawShadowMap(const RenderScene& scene, const Camera& camera, const Light* sun,
                                  const QualityPreset& quality);
    void DrawShadowLayer(const RenderScene& scene, const ShadowCascade& cascade, int layer, vec3 eye);
    void DrawWorld(const Camera& camera, float viewFar, const Sunlight& light, const RenderSettings& env,
                   glm::ivec2 viewSize, bool effects);
    void DrawSky(const Camera& camera, const RenderSettings& env, glm::ivec2 viewSize, bool effects);
    void Present(glm::ivec2 size);

    World& world_;
    Window* window_ = nullptr;
    std::unique_ptr<Gl> gl_;
    std::vector<OverlayPass*> overlays_;
    struct Shot {
        std::int64_t frame;
        std::filesystem::path file;
    };
    std::vector<Shot> screenshots_;
    bool glErrorReported_ = false;
    RenderStats stats_;
};

}  // namespace sr
