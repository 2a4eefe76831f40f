#include "platform/render/Renderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Light.h"
#include "platform/render/OverlayPass.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Screen.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Shaders.h"
#include "platform/render/Window.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>

namespace sr {

namespace {

vec3 Rgb(const Color& c) { return vec3(c.r, c.g, c.b); }
// The shaders' linear space: sRGB squared (see Shaders.h).
vec3 Linear(const Color& c) { return Rgb(c) * Rgb(c); }

// The sun's view: an orthographic box around the part of the camera's view
// that gets shadows, snapped to whole shadow-map texels so that shadow edges
// stand still while the camera moves.
struct SunView {
    glm::mat4 clipFromWorld;
    float depthRange;
};

SunView FitSunView(const Camera& camera, vec3 toSun, float slice, int mapSize) {
    const float tanHalf = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const vec3 far(slice * tanHalf * camera.ActualAspect(), slice * tanHalf, slice * 0.5f);
    const float radius = glm::length(far);
    const vec3 eye = camera.transform().position();
    vec3 centre = eye + camera.transform().forward() * (slice * 0.5f);

    const vec3 up = std::abs(toSun.y) > 0.99f ? vec3(0, 0, 1) : vec3(0, 1, 0);
    const glm::mat4 turn = glm::lookAtLH(vec3(0), -toSun, up);
    vec3 c = vec3(turn * vec4(centre, 1));
    const float texel = 2 * radius / static_cast<float>(mapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    centre = vec3(glm::inverse(turn) * vec4(c, 1));

    // Room behind the box for tall casters (towers) outside it whose shadows fall in.
    const float behind = 120;
    const glm::mat4 view = glm::lookAtLH(centre + toSun * (radius + behind), centre, up);
    const float depth = 2 * radius + behind;
    return {glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, depth) * view, depth};
}

float FurthestCorner(const Bounds& b, vec3 from) {
    vec3 far = glm::max(glm::abs(b.min - from), glm::abs(b.max - from));
    return glm::length(far);
}

}  // namespace

struct Renderer::Gl {
    explicit Gl(const Window& window)
        : header(window.glslHeader()),
          depth("depth", header, Shaders::kDepthVertex, Shaders::kDepthFragment),
          post("post", header, Shaders::kFullScreenVertex, Shaders::kPostFragment) {
        glGenVertexArrays(1, &emptyVao);
        // Build the common variants now rather than stall on a later frame.
        for (int material = 0; material <= static_cast<int>(Material::Street); ++material) SceneProgram(material, 1, false);
    }
    ~Gl() { glDeleteVertexArrays(1, &emptyVao); }

    GlProgram& SceneProgram(int material, int shadowTaps, bool effects) {
        auto& slot = scene[material * 16 + shadowTaps * 2 + (effects ? 1 : 0)];
        if (!slot) {
            std::string withDefines = header + Shaders::SceneDefines(material, shadowTaps, effects);
            std::string fragment = std::string(Shaders::kGrade) + std::string(Shaders::kSceneFragment);
            slot = std::make_unique<GlProgram>("scene", withDefines, Shaders::kSceneVertex, fragment);
        }
        return *slot;
    }

    GlProgram& SkyProgram(bool effects) {
        auto& slot = sky[effects ? 1 : 0];
        if (!slot) {
            std::string fragment = std::string(Shaders::kGrade) + std::string(Shaders::kSkyFragment);
            slot = std::make_unique<GlProgram>("sky", header + Shaders::SkyDefines(effects), Shaders::kSkyVertex,
                                               fragment);
        }
        return *slot;
    }

    GpuMesh& MeshFor(const MeshData& mesh) {
        auto& slot = meshes[&mesh];
        if (!slot) slot = std::make_unique<GpuMesh>(mesh);
        return *slot;
    }

    std::string header;
    GlProgram depth, post;
    std::map<int, std::unique_ptr<GlProgram>> scene;  // by material, shadow taps and effects
    std::map<int, std::unique_ptr<GlProgram>> sky;    // by effects
    unsigned emptyVao = 0;
    std::unordered_map<const MeshData*, std::unique_ptr<GpuMesh>> meshes;
    std::unique_ptr<RenderTarget> view;
    std::unique_ptr<RenderTarget> shadow;
    DrawList visible;
    DrawList casters;
    Sunlight lastSunlight;  // what the shadow map now holds
    int shadowAge = 0;      // frames since it was drawn
};

Renderer::Renderer(World& world) : world_(world) {}

Renderer::~Renderer() = default;

void Renderer::AttachWindow(Window& window) {
    gl_ = std::make_unique<Gl>(window);
    window_ = &window;
}

void Renderer::AddOverlay(OverlayPass* pass) {
    if (pass && std::find(overlays_.begin(), overlays_.end(), pass) == overlays_.end()) overlays_.push_back(pass);
}

void Renderer::RemoveOverlay(OverlayPass* pass) { std::erase(overlays_, pass); }

void Renderer::RequestScreenshot(std::int64_t frame, std::filesystem::path file) {
    screenshot_ = Shot{frame, std::move(file)};
    screenshotWritten_ = false;
}

void Renderer::AfterLateUpdate(World& world) {
    if (!window_) return;
    Draw(world);
    // A GL error means a pass drew wrongly or not at all; say so once rather
    // than every frame, and go on drawing what can be drawn.
    if (GLenum error = glGetError(); error != GL_NO_ERROR && !glErrorReported_) {
        Log::Warn("OpenGL error 0x{:x} in frame {}; later errors are not reported", error, world.time().frameCount);
        glErrorReported_ = true;
    }
    const std::int64_t frame = world.time().frameCount;
    const glm::ivec2 size = window_->drawableSize();
    if (screenshot_ && screenshot_->frame == frame) {
        Screenshot::WritePng(screenshot_->file, size, Screenshot::ReadPixels(size));
        Log::Info("frame {} written to {} ({}x{})", frame, screenshot_->file.string(), size.x, size.y);
        screenshotWritten_ = true;
        screenshot_.reset();
    }
    window_->SwapBuffers();
}

void Renderer::Draw(World& world) {
    stats_ = RenderStats{};
    const glm::ivec2 size = window_->drawableSize();
    Screen::SetSize(size.x, size.y);
    const QualityPreset& quality = QualitySettings::current();
    RenderScene& scene = world.GetSystem<RenderScene>();
    // Never destroyed: a component outliving every world must not run its
    // destructor after the object registry is gone.
    static const RenderSettings& kDefaults = *new RenderSettings();
    const RenderSettings& env = scene.settings() ? *scene.settings() : kDefaults;

    // At full scale the view goes straight to the window: no offscreen
    // copy, which costs a whole-screen pass.
    const glm::ivec2 viewSize = glm::max(glm::ivec2(glm::vec2(size) * quality.renderScale), glm::ivec2(1));
    const bool direct = viewSize == size;
    if (direct) {
        gl_->view.reset();
    } else if (!gl_->view || gl_->view->size() != viewSize) {
        gl_->view = std::make_unique<RenderTarget>(RenderTarget::Kind::ColorDepth, viewSize);
    }
    auto bindView = [&] {
        if (direct) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glViewport(0, 0, size.x, size.y);
        } else {
            gl_->view->Bind();
        }
    };

    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glCullFace(GL_BACK);
    // Meshes are wound outward in the engine's frame, which the projection
    // mirrors: seen from the front they turn clockwise.
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);

    Camera* camera = Camera::FindMain(scene);
    if (!camera) {
        bindView();
        vec3 c = Rgb(env.horizonColor);
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        const vec3 eye = camera->transform().position();
        gl_->visible.Gather(scene, camera->CalculateFrustumPlanes(), DrawList::Pass::Main, eye);
        const Light* sun = scene.lights().empty() ? nullptr : scene.lights().front();
        Sunlight light = DrawShadowMap(scene, *camera, sun, quality);
        bindView();
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawWorld(*camera, light, env, viewSize, quality.effects);
    }
    if (!direct) Present(size);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
    for (OverlayPass* overlay : overlays_) {
        glDisable(GL_DEPTH_TEST);
        glViewport(0, 0, size.x, size.y);
        overlay->DrawOverlay(size.x, size.y);
    }
}

Renderer::Sunlight Renderer::DrawShadowMap(const RenderScene& scene, const Camera& camera, const Light* sun,
                                           const QualityPreset& quality) {
    Sunlight light;
    light.sun = sun;
    light.toSun = sun ? -glm::normalize(sun->transform().forward()) : vec3(0, 1, 0);
    if (!sun || !sun->shadows || quality.shadowMapSize <= 0) {
        gl_->shadow.reset();
        return light;
    }
    const glm::ivec2 mapSize(quality.shadowMapSize);
    bool remake = !gl_->shadow || gl_->shadow->size() != mapSize;
    if (remake) gl_->shadow = std::make_unique<RenderTarget>(RenderTarget::Kind::ShadowDepth, mapSize);
    // The map is redrawn every second frame, and at once when the sun or the
    // level changes: a shadow one frame late does not show, and the map with
    // the matrix it was drawn with always go together.
    Sunlight& last = gl_->lastSunlight;
    const int taps = quality.softShadows ? 4 : 1;
    const bool fresh = remake || ++gl_->shadowAge >= 2 || last.toSun != light.toSun || last.taps != taps;
    if (!fresh) {
        last.sun = sun;
        stats_.shadowCasters = gl_->casters.visible();
        return last;
    }
    gl_->shadowAge = 0;
    const vec3 eye = camera.transform().position();
    // Shadows reach no further than the furthest thing in view, so a small
    // scene gets all the map's texels.
    float reach = std::min(quality.shadowDistance, camera.farClipPlane);
    const Bounds& seen = gl_->visible.bounds();
    if (!seen.empty()) reach = std::min(reach, FurthestCorner(seen, eye) + 1);
    // In whole steps of 5 m, so the map's texel size, and with it the
    // snapping that holds shadow edges still, rarely changes.
    reach = std::ceil(reach / 5) * 5;
    SunView view = FitSunView(camera, light.toSun, reach, quality.shadowMapSize);
    light.clipFromWorld = view.clipFromWorld;
    light.bias = 0.06f / view.depthRange;
    light.taps = taps;
    light.reach = reach;
    light.texel = 1.0f / static_cast<float>(quality.shadowMapSize);

    // Hard shadows read one texel; soft ones let the hardware compare and
    // blend 2 x 2 texels at each of their taps.
    glBindTexture(GL_TEXTURE_2D, gl_->shadow->texture());
    const GLint filter = quality.softShadows ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glBindTexture(GL_TEXTURE_2D, 0);
    gl_->casters.Gather(scene, Frustum::PlanesFromMatrix(light.clipFromWorld), DrawList::Pass::ShadowCasters, eye);
    gl_->shadow->Bind();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    gl_->depth.Use();
    gl_->depth.Set("uViewProj", light.clipFromWorld);
    for (const DrawBatch& b : gl_->casters.batches()) {
        stats_.triangles += gl_->MeshFor(*b.mesh).Draw(b.instances);
        ++stats_.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.shadowCasters = gl_->casters.visible();
    last = light;
    return light;
}

void Renderer::DrawWorld(const Camera& camera, const Sunlight& light, const RenderSettings& env, glm::ivec2 viewSize,
                         bool effects) {
    const vec3 eye = camera.transform().position();
    const glm::mat4 clipFromWorld = camera.clipFromWorld();
    const auto& batches = gl_->visible.batches();
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);

    // Depth first, colour after: each pixel is then shaded once, however
    // many objects cover it. On a software rasteriser shading is the cost.
    glDepthFunc(GL_LESS);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    gl_->depth.Use();
    gl_->depth.Set("uViewProj", clipFromWorld);
    for (const DrawBatch& b : batches) {
        if (b.blended) continue;
        stats_.triangles += gl_->MeshFor(*b.mesh).Draw(b.instances);
        ++stats_.drawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);

    const int taps = gl_->shadow ? light.taps : 0;
    // Fog closes in before the far plane so nothing pops out of view.
    const float fogEnd = std::min(env.fogEndDistance, camera.farClipPlane * 0.95f);
    const float fogStart = std::min(env.fogStartDistance, fogEnd * 0.5f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl_->shadow ? gl_->shadow->texture() : 0);
    GlProgram* current = nullptr;
    bool skyDrawn = false;
    for (const DrawBatch& b : batches) {
        if (b.blended && !skyDrawn) {
            // See-through meshes write no depth, so a sky drawn after them
            // would paint over every one of them that stands against it.
            DrawSky(camera, env, viewSize, effects);
            skyDrawn = true;
            current = nullptr;
            glEnable(GL_CULL_FACE);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
        }
        if (b.blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        GlProgram& p = gl_->SceneProgram(static_cast<int>(b.material), taps, effects);
        if (&p != current) {
            current = &p;
            p.Use();
            p.Set("uViewProj", clipFromWorld);
            p.Set("uLightViewProj", light.clipFromWorld);
            p.Set("uToLight", light.toSun);
            p.Set("uLightColor", light.sun ? Linear(light.sun->color) * light.sun->intensity : vec3(0));
            p.Set("uAmbientSky", Linear(env.ambientSkyColor) * env.ambientIntensity);
            p.Set("uAmbientGround", Linear(env.ambientGroundColor) * env.ambientIntensity);
            p.Set("uFogColor", Linear(env.horizonColor));
            p.Set("uFogRange", env.fog ? vec2(fogStart, fogEnd) : vec2(0));
            p.Set("uEye", eye);
            p.Set("uShadowTexel", light.texel);
            p.Set("uShadowBias", vec2(light.bias, light.bias * 3));
            p.Set("uShadowReach", light.reach);
            p.Set("uShadowMap", 0);
            p.Set("uScreenSize", vec2(viewSize));
        }
        p.Set("uMeshHalfSize", b.mesh->bounds.extents());
        stats_.triangles += gl_->MeshFor(*b.mesh).Draw(b.instances);
        ++stats_.drawCalls;
    }
    glDisable(GL_BLEND);
    if (!skyDrawn) DrawSky(camera, env, viewSize, effects);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glBindTexture(GL_TEXTURE_2D, 0);
    stats_.objectsDrawn = gl_->visible.visible();
    stats_.objectsCulled = gl_->visible.culled();
    stats_.batches = static_cast<int>(batches.size());
}

void Renderer::DrawSky(const Camera& camera, const RenderSettings& env, glm::ivec2 viewSize, bool effects) {
    // Drawn at the far plane after the opaque world, so only pixels nothing
    // solid covered pay for it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    GlProgram& sky = gl_->SkyProgram(effects);
    sky.Use();
    sky.Set("uWorldFromClip", glm::inverse(camera.clipFromWorld()));
    sky.Set("uSky", Linear(env.skyColor));
    sky.Set("uHorizon", Linear(env.horizonColor));
    sky.Set("uScreenSize", vec2(viewSize));
    sky.Set("uGrid", glm::ivec2(Shaders::kSkyColumns, Shaders::kSkyRows));
    glBindVertexArray(gl_->emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, Shaders::kSkyColumns * Shaders::kSkyRows * 6);
    ++stats_.drawCalls;
    stats_.triangles += Shaders::kSkyColumns * Shaders::kSkyRows * 2;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::Present(glm::ivec2 size) {
    // Up to the window, scaled.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    gl_->post.Use();
    gl_->post.Set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl_->view->texture());
    glBindVertexArray(gl_->emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace sr
