/*
 * Measures what a frame of the city costs with heavy traffic and a fight going on. Run loads the
 * scene, raises the traffic limits and lets the city fill up during the warm-up; then it brings in
 * the enemies, attaches the profiler and times each frame, putting the player in a car for the
 * last third. The private helpers find the player, place the wave and choose the car. The random
 * seed is fixed and each step is 1/60 s of game time, however long the frame really takes.
 */
#include "app/GameplayBench.h"

#include "app/BenchFigures.h"
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/FighterAI.h"
#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/Vehicle.h"
#include "mission/PlayerVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/store/Prefs.h"
#include "population/AICharacterControl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace sr {

namespace {

using Clock = BenchFigures::Clock;

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint32_t kSeed = 16;
constexpr const char* kEnemy = "templates/person_mission_enemy_city.json";
constexpr float kWaveNear = 14;  // metres from the player to the nearest of the wave
constexpr float kWaveStep = 1.5f;

}  // namespace

// Null when there is no controller or it has no player; Run then gives up with status 1.
GameObject* GameplayBench::Player() const {
    PlayerVehicle* controller = PlayerVehicle::Instance();
    return controller ? controller->Player.get() : nullptr;
}

// Places the enemies on a widening spiral, 36 degrees and 1.5 m apart, so that ten of them go once
// round the player: the first stands 14 m off along +z, the last 27.5 m off at 324 degrees.
void GameplayBench::BringInWave(GameObject& player) {
    const TemplateRef enemy = world_.sceneManager().templates().Load(kEnemy, world_.assetsRoot() / "build.json");
    const vec3 centre = player.transform().position();
    for (int i = 0; i < kWave; ++i) {
        const float angle = glm::radians(36.0f * static_cast<float>(i));
        const vec3 wanted = centre + vec3(std::sin(angle), 0, std::cos(angle)) * (kWaveNear + kWaveStep * static_cast<float>(i));
        NavMeshHit hit;
        // Moves the spot onto the navmesh if there is some within 8 m; otherwise the enemy appears
        // at the wanted spot itself.
        const vec3 at = NavMesh::SamplePosition(wanted, hit, 8, NavMesh::AllAreas) ? hit.position : wanted;
        world_.Instantiate(*enemy, at, quat(1, 0, 0, 0));
    }
}

// Compares straight-line distances. With no vehicle in the world or no controller it returns
// false, and the player stays on foot for the rest of the run.
bool GameplayBench::GetInNearestCar(GameObject& player) {
    Vehicle* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Vehicle* v : world_.FindObjectsOfType<Vehicle>()) {
        const float d = glm::distance(v->transform().position(), player.transform().position());
        if (d < best) {
            best = d;
            nearest = v;
        }
    }
    PlayerVehicle* controller = PlayerVehicle::Instance();
    if (!nearest || !controller) return false;
    controller->GetInVehicle(&nearest->gameObject());
    return true;
}

int GameplayBench::Run(std::optional<std::int64_t> frames) {
    const std::int64_t measured = frames.value_or(kDefaultFrames);
    // A short run gets a short warm-up: 90 frames asked for means 90 of each, while 900 still
    // means 600 to warm up.
    const std::int64_t warmUp = frames ? std::min(kWarmUpFrames, measured) : kWarmUpFrames;
    // Seeded before the scene loads, so random draws made during loading start from the same state
    // too.
    Random::InitState(kSeed);
    if (!Prefs::HasKey("Mode")) Prefs::SetString("Mode", "Police");
    if (!Prefs::HasKey("CurrentCharacter")) Prefs::SetInt("CurrentCharacter", 0);

    const auto loadStart = Clock::now();
    SceneManager& scenes = world_.sceneManager();
    scenes.LoadBuildList();
    scenes.LoadSceneNow("GamePlay");
    NavMeshSystem& nav = world_.GetSystem<NavMeshSystem>();
    // Called for its effect on the timing: the navmesh and the first frame below both count
    // towards load_ms.
    nav.navMesh();
    world_.Frame(kFrame);
    const double loadMs = BenchFigures::Ms(Clock::now() - loadStart);

    TrafficManager* traffic = TrafficManager::Instance();
    GameObject* player = Player();
    if (!traffic || !player) {
        std::printf("gameplay bench: GamePlay has no %s\n", traffic ? "player" : "traffic manager");
        return 1;
    }
    traffic->maxVehicles = kVehicles;
    traffic->maxPedestrians = kPedestrians;
    InputSystem& input = world_.GetSystem<InputSystem>();

    FrameProfiler profiler;
    BenchFigures figures;
    std::int64_t drivenFrames = 0, fighterFrames = 0;
    Clock::duration worstOpening{};
    bool driving = false;
    for (std::int64_t f = 0; f < warmUp + measured; ++f) {
        if (f == warmUp) {
            // Done before this frame's clock starts, so placing the wave is not itself timed. The
            // profiler starts here as well, and so covers the same frames as the figures.
            BringInWave(*player);
            world_.SetProfiler(&profiler);
        }
        // With 3,600 measured frames this is 2 * 3600 / 3 = 2400 frames after the warm-up, which
        // leaves 1,200 at the wheel.
        if (f - warmUp == 2 * measured / 3) driving = GetInNearestCar(*player);
        // At the wheel: forward, weaving gently. On foot the player stands
        // its ground among the wave.
        if (driving) {
            input.InjectAxis("Vertical", 0.7f);
            // The steering is a sine of game time, one full weave in about 12.6 s, so it does not
            // depend on the machine's speed.
            input.InjectAxis("Horizontal", 0.4f * std::sin(static_cast<float>(f) * kFrame * 0.5f));
        }
        // Refilled before each frame, so damage does not add up over the run.
        if (auto* health = player->GetComponent<CharacterHealth>()) health->health = health->maxHealth;
        // The clock covers World::Frame alone; the input above and the counting below stay out of
        // the figures.
        const auto start = Clock::now();
        world_.Frame(kFrame);
        const auto end = Clock::now();
        // The worst frame of the city's first seconds, the opening one aside:
        // what a player feels as a hitch while traffic fills up.
        if (f > 0 && f < warmUp) worstOpening = std::max(worstOpening, end - start);
        if (f < warmUp) continue;
        figures.AddFrame(end - start);
        drivenFrames += driving;
        // Adds one for each fighter chasing or attacking in this frame. Divided by the frames
        // below it becomes an average: 27,000 over 3,600 frames is reported as 7.5.
        for (FighterAI* ai : world_.FindObjectsOfType<FighterAI>())
            fighterFrames += ai->mode() == FighterMode::Chase || ai->mode() == FighterMode::Attack;
    }
    // The profiler is a local of this method, so the world must let go of it before the return.
    world_.SetProfiler(nullptr);

    const int enemies = static_cast<int>(world_.FindObjectsOfType<FighterAI>().size());
    nlohmann::json line = {{"bench", kName}, {"frames", measured}};
    line.update(figures.Json(profiler));
    // The object counts are taken once, after the last frame, unlike "fighting", which is an
    // average over the run.
    line["live"] = {{"pedestrians", world_.FindObjectsOfType<AICharacterControl>().size()},
                    {"cars", world_.FindObjectsOfType<Vehicle>().size()},
                    {"fighters", enemies},
                    {"fighting", BenchFigures::Round(static_cast<double>(fighterFrames) / static_cast<double>(std::max<std::int64_t>(measured, 1)), 1)},
                    {"frames_driving", drivenFrames},
                    {"objects_per_frame_list", world_.FrameListSize()}};
    line["load_ms"] = BenchFigures::Round(loadMs, 1);
    // Stays 0 when the warm-up has fewer than two frames, as its first is left out.
    line["opening_max_ms"] = BenchFigures::Round(BenchFigures::Ms(worstOpening), 3);
    line["navmesh"] = nav.recastBakes() > 0 ? "baked" : "cache";
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace sr
