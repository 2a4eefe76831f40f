#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sr {

class Camera;
class Renderer;
class Window;
class World;

// `--bench render`: a city of 2,000 buildings on a grid of streets with 40
// cars and 40 people, or with `--scene` that scene (the game's city), flown
// through at street level at each quality level, with the display's pacing
// off. Prints frames per second, processor time (all threads), draw calls,
// triangles and objects drawn per frame for each level.
class RenderBench {
public:
    static constexpr std::string_view kName = "render";
    static constexpr std::int64_t kDefaultFrames = 300;

    RenderBench(World& world, Window& window, Renderer& renderer)
        : world_(world), window_(window), renderer_(renderer) {}

    // `frames` per quality level (kDefaultFrames without it); the exit status.
    int Run(const std::optional<std::string>& scene, std::optional<std::int64_t> frames);

private:
    // Where the camera is, and how far it sees, in frame `frame` of the run
    // at quality level `level`.
    using Route = std::function<void(Camera&, int level, std::int64_t frame)>;
    Camera& BuildCity();
    Camera* OpenScene(const std::string& scene);
    int Measure(const char* what, Camera& camera, const Route& route, std::int64_t perLevel);

    World& world_;
    Window& window_;
    Renderer& renderer_;
};

}  // namespace sr
