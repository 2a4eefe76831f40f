/*
 * Builds a city of streets, cars, pedestrians, a player and fighters in the given world, then
 * steps it frame by frame and prints the timings as JSON. Run seeds the random numbers and sets
 * the physics step first, builds the city before the agents, and asks for the navmesh once all is
 * in place. In the loop it moves the player along a path computed from elapsed time, makes the
 * sphere query, and runs the world's frame. Cars, fighters and player share the geometry of
 * OnLoop, which works because the loops lie on the street grid. BuildPlayerAndFighters leaves
 * player_ and fighters_ for the loop and the closing counts.
 */
#include "app/CityBench.h"

#include "app/BenchFigures.h"

#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/FighterAI.h"
#include "kits/vehicle/TrafficVehicle.h"
#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/WayNode.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/NavigationStatic.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "population/AICharacterControl.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <typeindex>

namespace sr {

namespace {

using Clock = BenchFigures::Clock;

constexpr float kFrame = 1.0f / 60.0f;
// Longer than a frame: five steps span the same 0.1 s as six frames, so physics work is not spread
// evenly over the frames.
constexpr float kFixedStep = 1.0f / 50.0f;
constexpr std::uint32_t kSeed = 16;
constexpr int kBlocksAcross = 10;      // per unit of scale
constexpr float kPitch = 40;           // metres from one street's middle to the next
constexpr float kBuilding = 30;        // metres: each block's building, as wide and deep as it is tall
constexpr float kNodeSpacing = 20;     // metres between the way nodes of a loop
constexpr int kLoops = 4;              // traffic loops per unit of scale
constexpr int kCarsPerLoop = 5;
constexpr float kCarSpeed = 10;        // m/s
constexpr int kPedestrians = 20;       // per unit of scale
constexpr int kFighters = 10;          // per unit of scale
constexpr float kPlayerSpeed = 2;      // m/s
constexpr float kPlayerLoop = kPitch;  // half side of the square the player walks
constexpr float kQueryRadius = 300;
constexpr std::size_t kQueryMost = 64;
constexpr int kMovingLayer = 9;        // cars and people, what the sphere query looks for

// A point `along` metres round the square street loop of half side `h`,
// starting at its south-west corner and going anticlockwise seen from above.
vec3 OnLoop(float h, float along, float y) {
    const float side = 2 * h;
    // Wraps any distance into one lap, negative ones too, since fmod keeps the sign. With h = 40 a
    // lap is 320 m, so -12 becomes 308: leg 3 with t = 68, the point x = -40, z = -28.
    along = std::fmod(along, 4 * side);
    if (along < 0) along += 4 * side;
    const int leg = static_cast<int>(along / side);
    const float t = along - static_cast<float>(leg) * side;
    switch (leg) {
        case 0: return vec3(-h + t, y, -h);
        case 1: return vec3(h, y, -h + t);
        case 2: return vec3(h - t, y, h);
        default: return vec3(-h, y, h - t);
    }
}

}  // namespace

// Half the city's width, 200 m at scale 1. The city is centred on the origin, so positions run
// from -half() to half().
float CityBench::half() const { return kPitch * kBlocksAcross * static_cast<float>(scale_) / 2; }

void CityBench::BuildCity() {
    GameObject& streets = world_.CreateGameObject("Streets");
    streets.AddComponent<NavigationStatic>();
    GameObject& ground = world_.CreateGameObject("Ground");
    ground.SetParent(&streets);
    // The box is 1 m thick, so lowering its centre by half a metre puts the walking surface at y =
    // 0, the height the other positions count from.
    ground.transform().SetLocalPosition(vec3(0, -0.5f, 0));
    ground.AddComponent<BoxCollider>()->SetSize(vec3(2 * half(), 1, 2 * half()));

    // Roofs are no place to walk to: the buildings only cut holes in the navmesh.
    GameObject& blocks = world_.CreateGameObject("Blocks");
    blocks.AddComponent<NavigationStatic>()->walkable = false;
    const int across = kBlocksAcross * scale_;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < across; ++j) {
            GameObject& b = world_.CreateGameObject("Block " + std::to_string(i) + "," + std::to_string(j));
            b.SetParent(&blocks);
            // The half pitch centres each building in its cell. At scale 1 block 0 has its middle
            // at -180 and spans -195 to -165, block 1 starts at -155, and the 10 m between them is
            // a street with its middle at -160.
            b.transform().SetLocalPosition(vec3(-half() + kPitch * (static_cast<float>(i) + 0.5f), kBuilding / 2, -half() + kPitch * (static_cast<float>(j) + 0.5f)));
            b.AddComponent<BoxCollider>()->SetSize(vec3(kBuilding));
        }
}

void CityBench::BuildTraffic() {
    for (int loop = 1; loop <= kLoops * scale_; ++loop) {
        // Whole multiples of the pitch from the centre fall on street middles, because half() is
        // itself a multiple of the pitch. The largest loop at scale 1 is at 160 m, inside the 200
        // m edge.
        const float h = kPitch * static_cast<float>(loop);
        // The loop is 8 * h long, so the first has 320 / 20 = 16 nodes. The spacing divides each
        // side evenly, which puts a node on every corner and keeps the links between nodes along
        // the streets.
        const int count = static_cast<int>(std::lround(8 * h / kNodeSpacing));
        std::vector<GameObject*> nodes;
        for (int n = 0; n < count; ++n) {
            GameObject& node = world_.CreateGameObject("Node " + std::to_string(loop) + "." + std::to_string(n));
            node.transform().SetLocalPosition(OnLoop(h, static_cast<float>(n) * kNodeSpacing, 0.5f));
            node.AddComponent<SphereCollider>()->SetTrigger(true);
            node.AddComponent<WayNode>();
            nodes.push_back(&node);
        }
        // Linking waits until the whole loop exists, as the first node needs the last. Adding
        // count before the modulo keeps the index of the node before 0 from going negative.
        for (int n = 0; n < count; ++n) {
            auto* node = nodes[n]->GetComponent<WayNode>();
            node->previous = nodes[(n + count - 1) % count];
            node->next = nodes[(n + 1) % count];
        }
        for (int c = 0; c < kCarsPerLoop; ++c) {
            // Multiplying before dividing spreads the cars over the whole loop: with 16 nodes they
            // start at 0, 3, 6, 9 and 12.
            const int at = c * count / kCarsPerLoop;
            const vec3 from = nodes[at]->transform().position();
            const vec3 ahead = glm::normalize(nodes[(at + 1) % count]->transform().position() - from);
            // For a car heading along +x this gives -z, so on the first leg the 2 m offset below
            // moves it outward from the street's middle. The other legs turn the same way.
            const vec3 right = glm::cross(vec3(0, 1, 0), ahead);
            GameObject& car = world_.CreateGameObject("Car " + std::to_string(loop) + "." + std::to_string(c));
            car.SetLayer(kMovingLayer);
            car.tag = "Vehicle";
            car.transform().SetLocalPosition(vec3(from.x, 0.6f, from.z) + right * 2.0f);
            // With GLM's default right-handed convention quatLookAt points -Z along its argument,
            // so the negated direction makes the car's +Z face the next node.
            car.transform().SetLocalRotation(glm::quatLookAt(-ahead, vec3(0, 1, 0)));
            GameObject& body = world_.CreateGameObject("Body");
            body.SetParent(&car, false);
            body.SetLayer(kMovingLayer);
            body.transform().SetLocalPosition(vec3(0, 0.55f, 0));
            body.AddComponent<BoxCollider>()->SetSize(vec3(1.8f, 0.9f, 4.2f));
            car.AddComponent<Rigidbody>()->mass = 1200;
            car.AddComponent<Vehicle>()->status = VehicleStatus::Traffic;
            auto* driver = car.AddComponent<TrafficVehicle>();
            driver->currentNode = nodes[at];
            driver->nextNode = nodes[(at + 1) % count];
            driver->cruiseSpeed = kCarSpeed;
        }
    }
}

void CityBench::BuildPedestrians() {
    // On the pavements of the streets between the blocks, spread over the city.
    const int streets = kBlocksAcross * scale_ - 1;
    for (int p = 0; p < kPedestrians * scale_; ++p) {
        // Street k has its middle at -half() + 40 * k, so at scale 1 the inner streets 1 to 9 lie
        // from -160 to 160. The draws here depend on the seed and on their order: adding or
        // reordering one changes where the later pedestrians stand.
        const float street = -half() + kPitch * static_cast<float>(Random::Range(1, streets + 1));
        const float along = Random::Range(-half() + 10, half() - 10);
        // A street reaches 5 m either side of its middle, so 3.5 m leaves the walker 1.5 m from
        // the building line.
        const float side = Random::Range(0, 2) == 0 ? -3.5f : 3.5f;
        GameObject& walker = world_.CreateGameObject("Pedestrian " + std::to_string(p));
        walker.SetLayer(kMovingLayer);
        // Odd walkers stand on streets that run along z, even ones on streets along x, which
        // splits them evenly between the two directions.
        walker.transform().SetLocalPosition(p % 2 ? vec3(street + side, 0, along) : vec3(along, 0, street + side));
        auto* body = walker.AddComponent<CapsuleCollider>();
        body->SetRadius(0.3f);
        body->SetHeight(1.8f);
        // Half the height, so that the capsule's foot is at the object's origin on the ground. The
        // player and the fighters are set up alike.
        body->SetCenter(vec3(0, 0.9f, 0));
        auto* agent = walker.AddComponent<NavMeshAgent>();
        agent->speed = 1.4f;
        agent->radius = 0.35f;
        agent->height = 1.8f;
        walker.AddComponent<AICharacterControl>()->gunfireRange = 0;
    }
}

// Depends on elapsed time alone, so the path is the same however long frames take to compute. The
// shift moves the whole square off the street middles but keeps it within the streets. After 70 s
// the player has gone 140 m, to x = 43.5, z = 23.5.
vec3 CityBench::PlayerPosition(double seconds) const {
    return OnLoop(kPlayerLoop, static_cast<float>(seconds) * kPlayerSpeed, 0) + vec3(3.5f, 0, 3.5f);
}

void CityBench::BuildPlayerAndFighters() {
    GameObject& player = world_.CreateGameObject("Player");
    player.tag = "Player";
    player.SetLayer(kMovingLayer);
    player.transform().SetLocalPosition(PlayerPosition(0));
    auto* body = player.AddComponent<CapsuleCollider>();
    body->SetRadius(0.35f);
    body->SetHeight(1.8f);
    body->SetCenter(vec3(0, 0.9f, 0));
    // Nobody shoots in this workload; the health makes it someone to chase.
    player.AddComponent<CharacterHealth>()->maxHealth = 1000;
    player_ = &player;

    // Strung out behind the player round its own loop, in sight of it.
    const int count = kFighters * scale_;
    // Spreads the fighters over 240 m of the 320 m loop whatever their number: 24 m apart for 10
    // of them, 12 m for 20. The first starts 12 m behind the player's starting point along the
    // loop.
    const float spacing = 6 * kPlayerLoop / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        GameObject& f = world_.CreateGameObject("Fighter " + std::to_string(i));
        // Kept inactive until its components and their settings are complete, so that activation
        // finds a fully configured fighter.
        f.SetActive(false);
        f.SetLayer(kMovingLayer);
        f.transform().SetLocalPosition(OnLoop(kPlayerLoop, -12 - static_cast<float>(i) * spacing, 0) + vec3(-3.5f, 0, -3.5f));
        auto* cc = f.AddComponent<CharacterController>();
        cc->radius = 0.35f;
        cc->height = 1.8f;
        cc->center = vec3(0, 0.9f, 0);
        f.AddComponent<CharacterHealth>()->maxHealth = 400;
        f.AddComponent<CharacterMotor>();
        auto* ai = f.AddComponent<FighterAI>();
        ai->team = 1;
        ai->sightRange = 120;
        ai->sightAngle = 360;
        ai->thinkInterval = 0;  // a sight check, and so a ray, every frame
        ai->coverBelow = 0;
        f.SetActive(true);
        fighters_.push_back(&f);
    }
}

int CityBench::Run(std::optional<std::int64_t> frames) {
    const std::int64_t measured = frames.value_or(kDefaultFrames);
    // A short run warms up for no longer than it measures: 100 requested frames make 200 in all,
    // while no request gives 600 and then 3,600.
    const std::int64_t warmUp = frames ? std::min(kWarmUpFrames, measured) : kWarmUpFrames;
    // Must come before the building, as BuildPedestrians draws its positions from this sequence.
    Random::InitState(kSeed);
    world_.time().fixedDeltaTime = kFixedStep;

    const auto loadStart = Clock::now();
    world_.GetSystem<PhysicsWorld>();
    NavMeshSystem& nav = world_.GetSystem<NavMeshSystem>();
    BuildCity();
    BuildTraffic();
    BuildPedestrians();
    BuildPlayerAndFighters();
    // Asked for after all the geometry exists and before the clock is read, so that the cost of
    // getting the navmesh counts as load time and not as part of the first frame.
    nav.navMesh();
    const double loadMs = BenchFigures::Ms(Clock::now() - loadStart);

    std::vector<Collider*> found;
    std::size_t queryHits = 0;
    FrameProfiler profiler;
    BenchFigures figures;
    double walked = 0;
    for (std::int64_t f = 0; f < warmUp + measured; ++f) {
        // Attached at the first measured frame, so the per-class times cover the same frames as
        // the figures they are divided by.
        if (f == warmUp) world_.SetProfiler(&profiler);
        const auto start = Clock::now();
        // Advances by the fixed frame length and not by the clock, during warm-up too, so the
        // player is at the same place in a given frame on a slow or a fast machine.
        walked += kFrame;
        player_->transform().SetPosition(PlayerPosition(walked));
        const auto queryStart = Clock::now();
        Physics::OverlapSphereNonAlloc(player_->transform().position(), kQueryRadius, found, 1u << kMovingLayer);
        // Cuts the list after the query has run, so the search still covers all it finds and the
        // cap limits just what is counted.
        if (found.size() > kQueryMost) found.resize(kQueryMost);
        const auto queryEnd = Clock::now();
        world_.Frame(kFrame);
        const auto end = Clock::now();
        if (f < warmUp) continue;
        figures.AddQueries(queryEnd - queryStart);
        // Runs from before the player's move to the end of the world's frame, so it includes the
        // query time that is also reported separately.
        figures.AddFrame(end - start);
        queryHits += found.size();
    }
    // The profiler is a local of this function and the world outlives it, so the pointer must be
    // cleared before returning.
    world_.SetProfiler(nullptr);

    int pedestrians = 0, walking = 0, cars = 0, driving = 0, chasing = 0;
    // These counts describe the state after the last frame, not an average, and show whether the
    // agents were really busy while being timed.
    for (AICharacterControl* p : world_.FindObjectsOfType<AICharacterControl>()) {
        ++pedestrians;
        if (p->agent && glm::length(p->agent->velocity()) > 0.1f) ++walking;
    }
    for (Vehicle* v : world_.FindObjectsOfType<Vehicle>()) {
        ++cars;
        driving += v->speed() > 1;
    }
    for (GameObject* f : fighters_) {
        const FighterMode mode = f->GetComponent<FighterAI>()->mode();
        // Attacking counts as chasing, since a fighter that has caught up with the player is still
        // engaged.
        chasing += mode == FighterMode::Chase || mode == FighterMode::Attack;
    }

    // Reports the measured frames without the warm-up. The figures are then merged in at the top
    // level, beside these keys.
    nlohmann::json line = {{"bench", kName}, {"scale", scale_}, {"frames", measured}};
    line.update(figures.Json(profiler));
    line["live"] = {{"pedestrians", pedestrians},
                    {"walking", walking},
                    {"cars", cars},
                    {"driving", driving},
                    {"fighters", static_cast<int>(fighters_.size())},
                    {"chasing", chasing},
                    {"query_hits", BenchFigures::Round(static_cast<double>(queryHits) / static_cast<double>(std::max<std::int64_t>(measured, 1)), 1)},
                    {"objects_per_frame_list", world_.FrameListSize()}};
    line["load_ms"] = BenchFigures::Round(loadMs, 1);
    line["navmesh"] = nav.recastBakes() > 0 ? "baked" : "cache";
    std::printf("%s\n", line.dump().c_str());
    // Output to a pipe or file is usually buffered, so this hands the line over before the
    // function returns.
    std::fflush(stdout);
    return 0;
}

}  // namespace sr
