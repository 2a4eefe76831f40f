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
#include <unordered_map>

namespace sr {

namespace {

vec3 Rgb(const Color& c) { return vec3(c.r, c.g, c.b); }
vec3 Linear(const Color& c) { return glm::pow(Rgb(c), vec3(2.2f)); }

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
        : scene("scene", window.glslHeader(), Shaders::kSceneVertex, Shaders::kSceneFragment),
          depth("shadow", window.glslHeader(), Shaders::kDepthVertex, Shaders::kDepthFragment),
          sky("sky", window.glslHeader(), Shaders::kFullScreenVertex, Shaders::kSkyFragment),
          post("post", window.glslHeader(), Shaders::kFullScreenVertex, Shaders::kPostFragment) {
        glGenVertexArrays(1, &emptyVao);
    }
    ~Gl() { glDeleteVertexArrays(1, &emptyVao); }

    GpuMesh& MeshFor(const MeshData& mesh) {
        auto& slot = meshes[&mesh];
        if (!slot) slot = std::make_unique<GpuMesh>(mesh);
        return *slot;
    }

    GlProgram scene, depth, sky, post;
    unsigned emptyVao = 0;
    std::unordered_map<const MeshData*, std::unique_ptr<GpuMesh>> meshes;
    std::unique_ptr<RenderTarget> view;
    std::unique_ptr<RenderTarget> shadow;
    DrawList visible;
    DrawList casters;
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
    static const RenderSettings kDefaults;
    const RenderSettings& env = scene.settings() ? *scene.settings() : kDefaults;

    glm::ivec2 viewSize = glm::max(glm::ivec2(glm::vec2(size) * quality.renderScale), glm::ivec2(1));
    if (!gl_->view || gl_->view->size() != viewSize)
        gl_->view = std::make_unique<RenderTarget>(RenderTarget::Kind::ColorDepth, viewSize);

    Camera* camera = Camera::FindMain(scene);
    const Light* sun = scene.lights().empty() ? nullptr : scene.lights().front();
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes are wound outward in the engine's frame, which the projection
    // mirrors: seen from the front they turn clockwise.
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);

    gl_->view->Bind();
    if (!camera) {
        vec3 c = Rgb(env.horizonColor);
        glClearColor(c.r, c.g, c.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        const glm::mat4 clipFromWorld = camera->clipFromWorld();
        const vec3 eye = camera->transform().position();

        gl_->visible.Gather(scene, camera->CalculateFrustumPlanes(), DrawList::Pass::Main, eye);

        // The sun's shadow map.
        const bool shadows = sun && sun->shadows && quality.shadowMapSize > 0;
        const vec3 toSun = sun ? -glm::normalize(sun->transform().forward()) : vec3(0, 1, 0);
        glm::mat4 sunClip(1);
        float shadowBias = 0;
        if (!shadows) {
            gl_->shadow.reset();
        } else {
            const glm::ivec2 mapSize(quality.shadowMapSize);
            if (!gl_->shadow || gl_->shadow->size() != mapSize)
                gl_->shadow = std::make_unique<RenderTarget>(RenderTarget::Kind::ShadowDepth, mapSize);
            // Shadows reach no further than the furthest thing in view, so a
            // small scene gets all the map's texels.
            float reach = std::min(quality.shadowDistance, camera->farClipPlane);
            const Bounds& seen = gl_->visible.bounds();
            if (!seen.empty()) reach = std::min(reach, FurthestCorner(seen, eye) + 1);
            SunView sunView = FitSunView(*camera, toSun, reach, quality.shadowMapSize);
            sunClip = sunView.clipFromWorld;
            shadowBias = 0.06f / sunView.depthRange;
            gl_->casters.Gather(scene, Frustum::PlanesFromMatrix(sunClip), DrawList::Pass::ShadowCasters, eye);
            gl_->shadow->Bind();
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glClear(GL_DEPTH_BUFFER_BIT);
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(1.5f, 2.0f);
            gl_->depth.Use();
            gl_->depth.Set("uViewProj", sunClip);
            for (const DrawBatch& b : gl_->casters.batches()) {
                stats_.triangles += gl_->MeshFor(*b.mesh).Draw(b.instances);
                ++stats_.drawCalls;
            }
            glDisable(GL_POLYGON_OFFSET_FILL);
            stats_.shadowCasters = gl_->casters.visible();
            gl_->view->Bind();
        }

        // Sky behind everything.
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        gl_->sky.Use();
        gl_->sky.Set("uWorldFromClip", glm::inverse(clipFromWorld));
        gl_->sky.Set("uSky", Rgb(env.skyColor));
        gl_->sky.Set("uHorizon", Rgb(env.horizonColor));
        glBindVertexArray(gl_->emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats_.drawCalls;
        ++stats_.triangles;

        // The world.
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glDepthMask(GL_TRUE);
        GlProgram& p = gl_->scene;
        p.Use();
        p.Set("uViewProj", clipFromWorld);
        p.Set("uLightViewProj", sunClip);
        p.Set("uToLight", toSun);
        p.Set("uLightColor", sun ? Linear(sun->color) * sun->intensity : vec3(0));
        p.Set("uAmbientSky", Linear(env.ambientSkyColor) * env.ambientIntensity);
        p.Set("uAmbientGround", Linear(env.ambientGroundColor) * env.ambientIntensity);
        p.Set("uFogColor", Linear(env.horizonColor));
        // Fog closes in before the far plane so nothing pops out of view.
        const float fogEnd = std::min(env.fogEndDistance, camera->farClipPlane * 0.95f);
        const float fogStart = std::min(env.fogStartDistance, fogEnd * 0.5f);
        p.Set("uFogRange", env.fog ? vec2(fogStart, fogEnd) : vec2(0));
        p.Set("uEye", eye);
        p.Set("uShadowTaps", shadows ? (quality.softShadows ? 9 : 1) : 0);
        p.Set("uShadowTexel", shadows ? 1.0f / static_cast<float>(quality.shadowMapSize) : 0.0f);
        p.Set("uShadowBias", vec2(shadowBias, shadowBias * 3));
        p.Set("uShadowMap", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadows ? gl_->shadow->texture() : 0);

        for (const DrawBatch& b : gl_->visible.batches()) {
            if (b.blended) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            p.Set("uMaterial", static_cast<int>(b.material));
            p.Set("uMeshHalfSize", b.mesh->bounds.extents());
            stats_.triangles += gl_->MeshFor(*b.mesh).Draw(b.instances);
            ++stats_.drawCalls;
        }
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glBindTexture(GL_TEXTURE_2D, 0);
        stats_.objectsDrawn = gl_->visible.visible();
        stats_.objectsCulled = gl_->visible.culled();
        stats_.batches = static_cast<int>(gl_->visible.batches().size());
    }

    // Up to the window, with the finishing touches of the quality level.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    gl_->post.Use();
    gl_->post.Set("uScene", 0);
    gl_->post.Set("uEffects", quality.effects ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl_->view->texture());
    glBindVertexArray(gl_->emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);

    for (OverlayPass* overlay : overlays_) {
        glDisable(GL_DEPTH_TEST);
        glViewport(0, 0, size.x, size.y);
        overlay->DrawOverlay(size.x, size.y);
    }
}

}  // namespace sr
