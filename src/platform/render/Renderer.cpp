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
#include "platform/render/RendererPoses.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>

namespace sr {

namespace {

vec3 Rgb(const Color& c) { return vec3(c.r, c.g, c.b); }
// The shaders' linear space: sRGB squared (see Shaders.h).
vec3 Linear(const Color& c) { return Rgb(c) * Rgb(c); }

// Which cascade's layer to redraw in frame `frame` of a steady view: the
// nearest every second frame, where shadows are finest and a late one would
// show; each further one half as often as the one before it (the last two
// alike). One layer a frame at most, so the cost is even.
int ScheduledLayer(int frame, int count) {
    if (frame % 2 == 0) return 0;
    if (count == 1) return -1;
    int layer = 1;
    for (int k = frame / 2; layer < count - 1 && k % 2 == 1; k /= 2) ++layer;
    return layer;
}

// A caster narrower than this many texels of a far cascade leaves a smudge
// nobody sees, at the cost of drawing it.
constexpr float kSmallestCasterTexels = 6;
// How far a lookup moves off its surface along the normal, and how far its
// depth is pulled toward the sun, in texels of its cascade: enough that a
// lit face never shadows itself (acne), little enough that shadows stay
// attached to their casters (no peter-panning).
constexpr float kNormalOffsetTexels = 1.5f;
constexpr float kDepthBiasTexels = 1.0f;

float FurthestCorner(const Bounds& b, vec3 from) {
    vec3 far = glm::max(glm::abs(b.min - from), glm::abs(b.max - from));
    return glm::length(far);
}

}  // namespace

struct Renderer::Gl {
    explicit Gl(const Window& window)
        : header(window.glslHeader()),
          depth("depth", header, Shaders::kDepthVertex, Shaders::kDepthFragment) {
        glGenVertexArrays(1, &emptyVao);
        // Build the level's variants now rather than stall on a later frame:
        // with shadows, and without for what lies past them. (The app sets
        // the player's stored level before the window opens.)
        const QualityPreset& level = QualitySettings::current();
        const bool shadows = level.shadowMapSize > 0 && level.shadowCascades > 0;
        for (int material = 0; material <= static_cast<int>(Material::Street); ++material) {
            const bool lit = static_cast<Material>(material) != Material::Emissive;
            SceneProgram(material, shadows && lit ? level.shadowCascades : 0, level.shadowTaps, level.effects);
            if (shadows && lit) SceneProgram(material, 0, level.shadowTaps, level.effects);
        }
        SkyProgram(level.effects);
        if (level.renderScale < 1) PostProgram();
    }
    ~Gl() { glDeleteVertexArrays(1, &emptyVao); }

    GlProgram& SceneProgram(int material, int cascades, int taps, bool effects) {
        auto& slot = scene[((material * 8 + cascades) * 16 + taps) * 2 + (effects ? 1 : 0)];
        if (!slot) {
            std::string withDefines = header + Shaders::SceneDefines(material, cascades, taps, effects);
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

    // Only a view drawn below the window's size is scaled up to it: at full
    // scale the program would be one more for the driver to keep, unused.
    GlProgram& PostProgram() {
        if (!post) post = std::make_unique<GlProgram>("post", header, Shaders::kFullScreenVertex, Shaders::kPostFragment);
        return *post;
    }

    GpuMesh& MeshFor(const MeshData& mesh) {
        auto& slot = meshes[&mesh];
        if (!slot) slot = std::make_unique<GpuMesh>(mesh);
        return *slot;
    }

    std::string header;
    GlProgram depth;
    std::unique_ptr<GlProgram> post;
    std::map<int, std::unique_ptr<GlProgram>> scene;  // by material, shadow cascades and taps, and effects
    std::map<int, std::unique_ptr<GlProgram>> sky;    // by effects
    unsigned emptyVao = 0;
    std::unordered_map<const MeshData*, std::unique_ptr<GpuMesh>> meshes;
    std::unique_ptr<RenderTarget> view;
    std::unique_ptr<RenderTarget> shadow;
    RendererPoses poses;  // this frame's, shared by the camera's and the shadow layer's gathering
    DrawList visible;
    DrawList casters;
    Sunlight shadowed;    // what the shadow map now holds
    int shadowFrame = 0;  // frames of a steady view, for the layers' schedule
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
    screenshots_.push_back(Shot{frame, std::move(file)});
}

std::optional<std::int64_t> Renderer::firstPendingScreenshot() const {
    std::optional<std::int64_t> first;
    for (const Shot& shot : screenshots_)
        if (!first || shot.frame < *first) first = shot.frame;
    return first;
}

void Renderer::AfterLateUpdate(World& world) {
    if (!window_) return;
    Draw(world);
    GlProgram::ReleaseCompilerAfterBuilds();
    // A GL error means a pass drew wrongly or not at all; say so once rather
    // than every frame, and go on drawing what can be drawn.
    if (GLenum error = glGetError(); error != GL_NO_ERROR && !glErrorReported_) {
        Log::Warn("OpenGL error 0x{:x} in frame {}; later errors are not reported", error, world.time().frameCount);
        glErrorReported_ = true;
    }
    const std::int64_t frame = world.time().frameCount;
    const glm::ivec2 size = window_->drawableSize();
    for (const Shot& shot : screenshots_) {
        if (shot.frame != frame) continue;
        Screenshot::WritePng(shot.file, size, Screenshot::ReadPixels(size));
        Log::Info("frame {} written to {} ({}x{})", frame, shot.file.string(), size.x, size.y);
    }
    std::erase_if(screenshots_, [frame](const Shot& shot) { return shot.frame == frame; });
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
        // The level's draw distance brings the far plane in.
        const float viewFar = std::min(camera->farClipPlane, quality.drawDistance);
        FrustumPlanes planes = camera->CalculateFrustumPlanes();
        const vec3 forward = camera->transform().forward();
        planes[5] = Plane{-forward, glm::dot(forward, eye) + viewFar};
        gl_->poses.Update(scene);
        // The shadows never reach past the level's shadow distance: what lies
        // wholly beyond it is drawn without the lookups, which are most of
        // a lit pixel's cost on a software rasteriser.
        const bool shadows = quality.shadowMapSize > 0 && quality.shadowCascades > 0;
        const DrawList::Detail detail{0, quality.smallestSeen, quality.coarseSeen,
                                      shadows ? quality.shadowDistance : std::numeric_limits<float>::infinity(), forward};
        gl_->visible.Gather(scene, planes, DrawList::Pass::Main, eye, detail, &gl_->poses);
        const Light* sun = scene.lights().empty() ? nullptr : scene.lights().front();
        const Sunlight& light = DrawShadowMap(scene, *camera, sun, quality);
        bindView();
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawWorld(*camera, viewFar, light, env, viewSize, quality.effects);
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

const Renderer::Sunlight& Renderer::DrawShadowMap(const RenderScene& scene, const Camera& camera, const Light* sun,
                                                  const QualityPreset& quality) {
    Sunlight& held = gl_->shadowed;
    const vec3 toSun = sun ? -glm::normalize(sun->transform().forward()) : vec3(0, 1, 0);
    held.sun = sun;
    if (!sun || !sun->shadows || quality.shadowMapSize <= 0 || quality.shadowCascades <= 0) {
        gl_->shadow.reset();
        held.toSun = toSun;
        held.cascades = 0;
        return held;
    }
    const int count = std::min(quality.shadowCascades, Sunlight::kMax);
    const glm::ivec2 mapSize(quality.shadowMapSize);
    const bool remake = !gl_->shadow || gl_->shadow->size() != mapSize || gl_->shadow->layers() != count;
    if (remake) gl_->shadow = std::make_unique<RenderTarget>(RenderTarget::Kind::ShadowDepth, mapSize, count);
    // Every layer at once when the sun or the level changes, so a map and
    // the mapping it was drawn with always go together; otherwise one layer
    // a frame, on a schedule.
    const bool everyLayer = remake || held.toSun != toSun || held.cascades != count || held.taps != quality.shadowTaps;
    held.toSun = toSun;
    held.cascades = count;
    held.taps = quality.shadowTaps;
    held.texel = 1.0f / static_cast<float>(quality.shadowMapSize);

    // Shadows reach no further than the furthest thing in view, so a small
    // scene gets all the map's texels; in whole steps of 5 m, so the texel
    // size, and with it the snapping that holds shadow edges still, rarely
    // changes.
    const vec3 eye = camera.transform().position();
    float reach = std::min(quality.shadowDistance, camera.farClipPlane);
    const Bounds& seen = gl_->visible.bounds();
    if (!seen.empty()) reach = std::min(reach, FurthestCorner(seen, eye) + 1);
    reach = std::max(std::ceil(reach / 5) * 5, 5.0f);
    ShadowCascades::Settings settings;
    settings.count = count;
    settings.mapSize = quality.shadowMapSize;
    settings.distance = reach;
    std::array<ShadowCascade, Sunlight::kMax> fitted;
    ShadowCascades::FitAll(camera, toSun, settings, fitted);
    // Where each cascade hands over follows the view now; how the world
    // maps onto a layer changes only when the layer is redrawn.
    for (int i = 1; i < count; ++i)
        held.switches[i] = vec2(fitted[i - 1].handOver, fitted[i - 1].end - fitted[i - 1].handOver);
    const ShadowCascade& farthest = fitted[count - 1];
    const float fadeDepth = std::max(farthest.end - farthest.handOver, 1e-3f);
    held.fade = vec2(1 / fadeDepth, -farthest.handOver / fadeDepth);

    int first = 0, last = count - 1;
    if (everyLayer) {
        gl_->shadowFrame = 0;
    } else {
        first = last = ScheduledLayer(++gl_->shadowFrame, count);
        if (first < 0) return held;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 1.0f);
    gl_->depth.Use();
    const glm::mat4 turn = ShadowCascades::SunTurn(toSun);
    for (int i = first; i <= last; ++i) {
        const ShadowCascade& c = fitted[i];
        const float depthScale = 1.0f / (c.depthFar - c.depthNear);
        const vec3 scale(0.5f / c.halfSize, 0.5f / c.halfSize, depthScale);
        const vec3 offset(0.5f - c.sunCentre.x * scale.x, 0.5f - c.sunCentre.y * scale.y,
                          -(c.depthNear + kDepthBiasTexels * c.texel) * depthScale);
        held.fromWorld[i] = glm::translate(glm::mat4(1), offset) * glm::scale(glm::mat4(1), scale) * turn;
        held.normalOffset[i] = kNormalOffsetTexels * c.texel;
        DrawShadowLayer(scene, c, i, eye);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_SCISSOR_TEST);
    return held;
}

void Renderer::DrawShadowLayer(const RenderScene& scene, const ShadowCascade& cascade, int layer, vec3 eye) {
    // Shadows are soft and small from the sun's height: coarse round casters
    // throw the same ones.
    DrawList::Detail detail{0, 0, 1e6f};
    if (layer > 0) detail.smallest = kSmallestCasterTexels * cascade.texel;
    gl_->casters.Gather(scene, Frustum::PlanesFromMatrix(cascade.clipFromWorld), DrawList::Pass::ShadowCasters, eye,
                        detail, &gl_->poses);
    gl_->shadow->Bind(layer);
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_DEPTH_BUFFER_BIT);
    // A border of one texel stays clear: a lookup past the layer's edge (a
    // layer drawn before the camera turned) then reads open sky, not a
    // smear of the edge.
    const glm::ivec2 size = gl_->shadow->size();
    glEnable(GL_SCISSOR_TEST);
    glScissor(1, 1, size.x - 2, size.y - 2);
    gl_->depth.Set("uViewProj", cascade.clipFromWorld);
    for (const DrawBatch& b : gl_->casters.batches()) {
        stats_.triangles += gl_->MeshFor(*b.mesh).Draw(b.instances);
        ++stats_.drawCalls;
    }
    stats_.shadowCasters += gl_->casters.visible();
}

void Renderer::DrawWorld(const Camera& camera, float viewFar, const Sunlight& light, const RenderSettings& env,
                         glm::ivec2 viewSize, bool effects) {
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

    const int cascades = gl_->shadow ? light.cascades : 0;
    const auto layers = static_cast<std::size_t>(cascades);
    // Fog closes in before the far plane so nothing pops out of view.
    const float fogEnd = std::min(env.fogEndDistance, viewFar * 0.95f);
    const float fogStart = std::min(env.fogStartDistance, fogEnd * 0.5f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, gl_->shadow ? gl_->shadow->texture() : 0);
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
        // Unlit, an emissive surface never reads the shadow map: its variant
        // with lookups would only be another program for the driver to keep.
        const int lookups = b.pastShadows || b.material == Material::Emissive ? 0 : cascades;
        GlProgram& p = gl_->SceneProgram(static_cast<int>(b.material), lookups, light.taps, effects);
        if (&p != current) {
            current = &p;
            p.Use();
            p.Set("uViewProj", clipFromWorld);
            p.Set("uToLight", light.toSun);
            p.Set("uLightColor", light.sun ? Linear(light.sun->color) * light.sun->intensity : vec3(0));
            p.Set("uAmbientSky", Linear(env.ambientSkyColor) * env.ambientIntensity);
            p.Set("uAmbientGround", Linear(env.ambientGroundColor) * env.ambientIntensity);
            p.Set("uFogColor", Linear(env.horizonColor));
            p.Set("uFogRange", env.fog ? vec2(fogStart, fogEnd) : vec2(0));
            p.Set("uViewForward", camera.transform().forward());
            p.Set("uEye", eye);
            if (lookups > 0) {
                p.Set("uCascadeFromWorld", std::span(light.fromWorld).first(layers));
                p.Set("uNormalOffset", std::span(light.normalOffset).first(layers));
                p.Set("uCascadeSwitch", std::span(light.switches).first(layers));
                p.Set("uShadowFade", light.fade);
                p.Set("uShadowTexel", light.texel);
                p.Set("uShadowMap", 0);
            }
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
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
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
    GlProgram& post = gl_->PostProgram();
    post.Use();
    post.Set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, gl_->view->texture());
    glBindVertexArray(gl_->emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace sr
