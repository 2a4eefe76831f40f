/*
 * Measures drawing speed by flying a camera along a fixed path and averaging the renderer's
 * counters. Run seeds the random generator, then takes a camera either from BuildCity, which fills
 * the world with simple meshes, or from OpenScene, which loads a named scene and switches off what
 * would steer the camera. It hands Measure that camera and a route, a function from quality level
 * and frame number to a camera pose. Measure then steps the world through the quality levels until
 * they are done or the player quits. Since the pose follows the frame number and not elapsed time,
 * slow and fast machines draw the same path.
 */
#include "app/RenderBench.h"

#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/store/Prefs.h"

#include <cstdio>
#include <ctime>

namespace sr {

namespace {

constexpr int kBlocks = 10;  // per side of the city
constexpr int kColumns = 5;  // buildings across a block
constexpr int kRows = 4;     // buildings along a block
constexpr float kBlockSize = 50;
constexpr float kRoadWidth = 14;
// Distance between neighbouring road centre lines: 50 + 14 = 64 m, so the whole grid is 640 m
// across.
constexpr float kPitch = kBlockSize + kRoadWidth;
constexpr int kCars = 40;
constexpr int kPeople = 40;
// Each quality level draws as far as the settings screen lets it.
constexpr float kFarByLevel[] = {70, 100, 130};
// In a scene: down the road along z = 0 from the west, eastbound lanes.
constexpr float kSceneStartX = -120;
constexpr float kSpeed = 8;  // m/s
constexpr float kEyeHeight = 5.5f;

Color Hex(unsigned rgb) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, 1};
}

// Returns the renderer so that a caller can still reach the object's transform through it, as the
// crossing roads do to turn themselves.
MeshRenderer& Add(World& world, const char* name, const char* mesh, vec3 position, vec3 scale, Color color,
                  Material material = Material::Standard, bool castShadows = true) {
    GameObject& o = world.CreateGameObject(name);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(scale);
    auto* r = o.AddComponent<MeshRenderer>();
    r->SetMesh(mesh);
    r->color = color;
    r->material = material;
    r->castShadows = castShadows;
    return *r;
}

// Seconds of processor time of the whole process, the rasteriser's threads
// included: unlike frames per second, it hardly moves when other work
// loads the machine.
double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Block centres lie halfway between two road lines: block 0 is at (0 - 5 + 0.5) * 64 = -288,
// between the roads at -320 and -256.
float Centre(int block) { return (static_cast<float>(block) - kBlocks / 2.0f + 0.5f) * kPitch; }

}  // namespace

Camera& RenderBench::BuildCity() {
    const unsigned pastel[] = {0xE8D8C3, 0xC9D6DF, 0xF2C6B4, 0xD5E1C5, 0xE3E3E3};
    const float extent = kBlocks * kPitch;
    // Plane scales are metres divided by 10. The ground lies 1 cm below the roads, and the
    // crossing roads 5 mm above the others, so that overlapping flat surfaces never share a height
    // and flicker.
    Add(world_, "Ground", "plane", vec3(0, -0.01f, 0), vec3(extent / 10, 1, extent / 10), Hex(0x6AA84F), Material::Standard, false);
    // The bound is inclusive because ten blocks need eleven roads, from -320 to 320.
    for (int i = 0; i <= kBlocks; ++i) {
        float at = (static_cast<float>(i) - kBlocks / 2.0f) * kPitch;
        Add(world_, "Road", "plane", vec3(at, 0, 0), vec3(kRoadWidth / 10, 1, extent / 10), Hex(0x3A3F44),
            Material::Road, false);
        auto& cross = Add(world_, "Road", "plane", vec3(0, 0.005f, at), vec3(kRoadWidth / 10, 1, extent / 10),
                          Hex(0x3A3F44), Material::Road, false);
        cross.transform().SetLocalEulerAngles(vec3(0, 90, 0));
    }
    int buildings = 0;
    for (int bx = 0; bx < kBlocks; ++bx)
        for (int bz = 0; bz < kBlocks; ++bz) {
            vec3 block(Centre(bx), 0, Centre(bz));
            Add(world_, "Sidewalk", "box", block + vec3(0, 0.1f, 0), vec3(kBlockSize, 0.2f, kBlockSize), Hex(0xB8BCC2),
                Material::Standard, false);
            for (int i = 0; i < kColumns; ++i)
                for (int j = 0; j < kRows; ++j) {
                    // Drawn before the box is made because both its scale and its centre depend on
                    // it.
                    float height = Random::Range(8.0f, 40.0f);
                    vec3 foot(Random::Range(7.0f, 9.0f), height, Random::Range(8.0f, 11.0f));
                    // The base rests on the sidewalk's top at 0.2 m: a 20 m building has its
                    // centre at 10.2. Offsets run from -20 to 20 in x and -18 to 18 in z, so even
                    // the widest footprint, 9 by 11 m, stays inside the 50 m block and clear of
                    // its neighbours.
                    vec3 at = block + vec3(-20 + 10 * i, 0.2f + height / 2, -18 + 12 * j);
                    // The integer range has to exclude its upper bound, as pastel has entries 0 to
                    // 4 only.
                    Add(world_, "Building", "box", at, foot, Hex(pastel[Random::Range(0, 5)]), Material::Windows);
                    ++buildings;
                }
        }
    for (int i = 0; i < kCars; ++i) {
        // Cars stand on the roads that run along z, the direction the camera flies, alternating
        // between 3 m left and 3 m right of the centre line.
        float along = Random::Range(-extent / 2, extent / 2);
        int road = Random::Range(0, kBlocks + 1);
        float at = (static_cast<float>(road) - kBlocks / 2.0f) * kPitch + (i % 2 ? 3.0f : -3.0f);
        Add(world_, "Car", "car", vec3(at, 0, along), vec3(1), Hex(i % 3 ? 0xC0392B : 0x1E5AA8));
    }
    for (int i = 0; i < kPeople; ++i) {
        int road = Random::Range(0, kBlocks + 1);
        // Half the road's width plus 1.5 m puts people 8.5 m from the centre line, just past the
        // kerb; their height of 0.2 m matches the sidewalk's top.
        float at = (static_cast<float>(road) - kBlocks / 2.0f) * kPitch + kRoadWidth / 2 + 1.5f;
        Add(world_, "Person", "person", vec3(at, 0.2f, Random::Range(-extent / 2, extent / 2)), vec3(1),
            Hex(i % 2 ? 0x1E5AA8 : 0xC0392B));
    }
    std::printf("render bench: %d buildings, %d cars, %d people\n", buildings, kCars, kPeople);

    GameObject& sun = world_.CreateGameObject("Sun");
    sun.transform().SetLocalEulerAngles(vec3(50, 30, 0));
    sun.AddComponent<Light>()->intensity = 1.1f;
    world_.CreateGameObject("Environment").AddComponent<RenderSettings>();
    GameObject& eye = world_.CreateGameObject("Main Camera");
    eye.tag = "MainCamera";
    return *eye.AddComponent<Camera>();
}

Camera* RenderBench::OpenScene(const std::string& scene) {
    // A gameplay scene asks which side and character the player chose.
    if (!Prefs::HasKey("Mode")) Prefs::SetString("Mode", "Police");
    // Written only when missing, so a choice the player has already stored is kept.
    if (!Prefs::HasKey("CurrentCharacter")) Prefs::SetInt("CurrentCharacter", 0);
    SceneManager& scenes = world_.sceneManager();
    scenes.LoadBuildList();
    scenes.LoadSceneNow(scene);
    // The result is dropped: asking for the navmesh here keeps whatever work the call does out of
    // the measured frames.
    world_.GetSystem<NavMeshSystem>().navMesh();
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    // The bench flies the camera itself, and nobody plays: a player's input
    // would look for its camera every frame once the camera stops following.
    if (auto* follow = camera->gameObject().GetComponent<ThirdPersonCamera>()) follow->SetEnabled(false);
    for (PlayerInput* input : world_.FindObjectsOfType<PlayerInput>()) input->SetEnabled(false);
    std::printf("render bench: scene %s, %zu mesh renderers\n", scene.c_str(),
                world_.GetSystem<RenderScene>().meshRenderers().size());
    return camera;
}

int RenderBench::Run(const std::optional<std::string>& scene, std::optional<std::int64_t> frames) {
    // Must come before BuildCity, which draws its sizes, places and colours from this generator;
    // the fixed seed keeps the city comparable between runs.
    Random::InitState(7);
    const std::int64_t perLevel = frames.value_or(kDefaultFrames);
    if (scene) {
        Camera* camera = OpenScene(*scene);
        if (!camera) {
            std::printf("render bench: the scene has no main camera\n");
            return 1;
        }
        // The scene's own camera and draw distance, as a player sees it.
        return Measure(scene->c_str(), *camera, [](Camera& c, int, std::int64_t f) {
            // Each frame moves the camera 8 / 60 = 0.133 m, so the default 300 frames and 10 of
            // warm-up take it from -120 to about -78.8.
            const float x = kSceneStartX + static_cast<float>(f) * (kSpeed / 60.0f);
            c.transform().SetPosition(vec3(x, kEyeHeight, -3.5f));
            c.transform().SetEulerAngles(vec3(12, 90, 0));
        }, perLevel);
    }
    const float street = (1 - kBlocks / 2.0f) * kPitch;  // the second street
    // The level indexes kFarByLevel directly, so that table needs an entry for each quality
    // preset. Local coordinates are enough here because BuildCity gives the camera no parent,
    // whereas a scene's camera is placed in world space.
    return Measure("the grid city", BuildCity(), [street](Camera& c, int level, std::int64_t f) {
        // A third-person view down the street, 8 m/s.
        c.farClipPlane = kFarByLevel[level];
        const float z = -200 + static_cast<float>(f) * (kSpeed / 60.0f);
        c.transform().SetLocalPosition(vec3(street, kEyeHeight, z));
        c.transform().SetLocalEulerAngles(vec3(12, 0, 0));
    }, perLevel);
}

// Runs the route from frame 0 again for each level, so the levels differ in their settings and not
// in the path flown.
int RenderBench::Measure(const char* what, Camera& camera, const Route& route, std::int64_t perLevel) {
    window_.SetVsync(false);
    const int previousLevel = QualitySettings::GetQualityLevel();
    for (int level = 0; level < static_cast<int>(QualitySettings::presets().size()); ++level) {
        QualitySettings::SetQualityLevel(level);
        double drawCalls = 0, triangles = 0, drawn = 0;
        double start = 0, cpuStart = 0;
        // Frames run but not counted, so that one-off work after a level change stays out of the
        // averages: 10 for a run of 300, 5 for 20, none for 3.
        const std::int64_t warmUp = std::min<std::int64_t>(10, perLevel / 4);
        for (std::int64_t f = 0; f < perLevel + warmUp; ++f) {
            world_.GetSystem<InputSystem>().PumpEvents();
            if (world_.quitRequested()) return 0;
            // The clocks start just before the first counted frame, so they span exactly perLevel
            // frames: 10 to 309 in a default run.
            if (f == warmUp) {
                start = Window::Seconds();
                cpuStart = ProcessSeconds();
            }
            route(camera, level, f);
            world_.Frame(1.0f / 60.0f);
            // The renderer's counters are read after the frame that filled them, and warm-up
            // frames add nothing to the sums.
            if (f < warmUp) continue;
            const RenderStats& s = renderer_.stats();
            drawCalls += s.drawCalls;
            triangles += static_cast<double>(s.triangles);
            drawn += s.objectsDrawn;
        }
        // Processor time can exceed elapsed time because it adds up all threads: 300 frames in 6 s
        // are 50 fps at 20 ms each, yet 18 s of processor time gives 60 ms a frame.
        const double seconds = Window::Seconds() - start;
        const double cpuSeconds = ProcessSeconds() - cpuStart;
        const auto n = static_cast<double>(perLevel);
        const glm::ivec2 size = window_.drawableSize();
        std::printf("render bench, %s, level %d (%.*s), %dx%d: %.1f fps, %.1f ms a frame, %.1f ms of processor time, "
                    "%.1f draw calls, %.0f triangles, %.0f objects drawn per frame\n",
                    what, level, static_cast<int>(QualitySettings::presets()[level].name.size()),
                    QualitySettings::presets()[level].name.data(), size.x, size.y, n / seconds, seconds * 1000 / n,
                    cpuSeconds * 1000 / n, drawCalls / n, triangles / n, drawn / n);
        // Shows each level's line at once even when the output goes to a pipe or a file.
        std::fflush(stdout);
    }
    QualitySettings::SetQualityLevel(previousLevel);
    return 0;
}

}  // namespace sr
