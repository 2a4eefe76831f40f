/*
 * Times the opening of a city scene, then measures how fast it is drawn along a fixed camera path.
 * Run loads the scene and its navmesh under a clock, takes over the main camera and repeats the
 * same flight at each quality level, printing averages for each. The camera's position follows
 * from the frame number and not from the clock, so a slow level is measured over the same views as
 * a fast one.
 */
#include "app/CityLoadBench.h"

#include "kits/shooter/ThirdPersonCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/store/Prefs.h"

#include <cstdio>

namespace sr {

namespace {

constexpr float kSpeed = 8;          // m/s down the road
constexpr float kEyeHeight = 5.5f;   // metres, a third-person view
constexpr float kStartX = -120;      // metres along the z = 0 road
// Each quality level draws as far as the settings screen lets it.
constexpr float kFarByLevel[] = {70, 100, 130};

}  // namespace

int CityLoadBench::Run(const std::string& scene, std::optional<std::int64_t> frames) {
    // Filled in only when absent, so a value already stored stands.
    if (!Prefs::HasKey("Mode")) Prefs::SetString("Mode", "Police");
    if (!Prefs::HasKey("CurrentCharacter")) Prefs::SetInt("CurrentCharacter", 0);
    SceneManager& scenes = world_.sceneManager();
    scenes.LoadBuildList();
    const double loadStart = Window::Seconds();
    scenes.LoadSceneNow(scene);
    NavMeshSystem& nav = world_.GetSystem<NavMeshSystem>();
    // The result is not used: asking for the navmesh here puts its bake or its reading from the
    // cache inside the timed span.
    nav.navMesh();
    const double loaded = Window::Seconds() - loadStart;
    std::printf("city load bench: %s opened in %.0f ms (navmesh %s)\n", scene.c_str(), loaded * 1000,
                nav.recastBakes() > 0 ? "baked" : "from the cache");

    Camera* camera = Camera::main();
    if (!camera) {
        std::printf("city load bench: the scene has no main camera\n");
        return 1;
    }
    // The bench flies the camera itself.
    if (auto* follow = camera->gameObject().GetComponent<ThirdPersonCamera>()) follow->SetEnabled(false);
    // Waiting for the display would cap the rate and hide what a frame costs.
    window_.SetVsync(false);
    const std::int64_t perLevel = frames.value_or(kDefaultFrames);
    const int previousLevel = QualitySettings::GetQualityLevel();
    for (int level = 0; level < static_cast<int>(QualitySettings::presets().size()); ++level) {
        QualitySettings::SetQualityLevel(level);
        camera->farClipPlane = kFarByLevel[level];
        double drawCalls = 0, triangles = 0, drawn = 0, start = 0;
        // Untimed frames run first at each level: 10 for the default 300, or 5 when 20 are asked
        // for. The loop adds them on top, so perLevel frames are still measured.
        const std::int64_t warmUp = std::min<std::int64_t>(10, perLevel / 4);
        for (std::int64_t f = 0; f < perLevel + warmUp; ++f) {
            world_.GetSystem<InputSystem>().PumpEvents();
            if (world_.quitRequested()) return 0;
            if (f == warmUp) start = Window::Seconds();
            // A frame moves the camera 8 / 60, about 0.13 m. A default level starts at x = -120
            // and its last frame, f = 309, is at about -78.8.
            const float x = kStartX + static_cast<float>(f) * (kSpeed / 60.0f);
            camera->transform().SetPosition(vec3(x, kEyeHeight, -3.5f));
            camera->transform().SetEulerAngles(vec3(12, 90, 0));
            world_.Frame(1.0f / 60.0f);
            if (f < warmUp) continue;
            // Read after Frame, so the counts belong to the frame just drawn.
            const RenderStats& s = renderer_.stats();
            drawCalls += s.drawCalls;
            triangles += static_cast<double>(s.triangles);
            drawn += s.objectsDrawn;
        }
        const double seconds = Window::Seconds() - start;
        const auto n = static_cast<double>(perLevel);
        const glm::ivec2 size = window_.drawableSize();
        std::printf("city load bench, level %d (%.*s), %dx%d: %.1f fps, %.1f draw calls, %.0f triangles, %.0f objects drawn "
                    "per frame\n",
                    level, static_cast<int>(QualitySettings::presets()[level].name.size()),
                    QualitySettings::presets()[level].name.data(), size.x, size.y, n / seconds, drawCalls / n,
                    triangles / n, drawn / n);
        std::fflush(stdout);
    }
    QualitySettings::SetQualityLevel(previousLevel);
    return 0;
}

}  // namespace sr
