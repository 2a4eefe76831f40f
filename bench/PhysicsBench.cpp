// Physics costs: a 300 m OverlapSphere with a layer mask in city-sized
// scenes of static colliders (the same neighbourhood in a scene four times
// the size, to show the cost follows what is near), and one physics step of
// traffic: 20 car-sized dynamic bodies, 40 walking capsules, 200 static
// boxes; and a character controller's Move. Run the release build:
//   build/release/bench/physics_bench
#include "platform/core/CoreTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace sr;

constexpr int kNodeLayer = 9;
constexpr float kSpacing = 28;  // metres between neighbouring colliders

struct Scene {
    Scene() {
        Log::SetConsoleQuiet(true);
        RegisterCoreTypes(types);
        RegisterPhysicsTypes(types);
        world = std::make_unique<World>(types, "assets");
    }
    GameObject& Box(vec3 at, vec3 size) {
        GameObject& o = world->CreateGameObject("Box");
        o.transform().SetLocalPosition(at);
        o.AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    PhysicsWorld& physics() { return world->GetSystem<PhysicsWorld>(); }
    TypeRegistry types;
    std::unique_ptr<World> world;
};

// A square grid of `side` x `side` static colliders around the origin:
// buildings, with every tenth a way-node trigger on its own layer.
void BuildCity(Scene& s, int side) {
    for (int i = 0; i < side; ++i)
        for (int j = 0; j < side; ++j) {
            vec3 at((i - side / 2) * kSpacing, 0, (j - side / 2) * kSpacing);
            if ((i * side + j) % 10 == 0) {
                GameObject& node = s.world->CreateGameObject("Node");
                node.SetLayer(kNodeLayer);
                node.transform().SetLocalPosition(at);
                auto* sphere = node.AddComponent<SphereCollider>();
                sphere->SetRadius(1);
                sphere->SetTrigger(true);
            } else {
                s.Box(at + vec3(0, 6, 0), vec3(12, 12, 12));
            }
        }
    // Steps move the unmoving colliders into the broadphase's static tree
    // and balance it, as they would in play.
    for (int step = 0; step < 100; ++step) s.physics().FixedStep(*s.world);
}

void BM_OverlapSphere300(benchmark::State& state) {
    Scene s;
    int side = int(state.range(0));
    BuildCity(s, side);
    std::vector<Collider*> found;
    for (auto _ : state) {
        Physics::OverlapSphereNonAlloc(vec3(5, 0, 5), 300, found, 1u << kNodeLayer);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["colliders"] = double(side * side);
    state.counters["hits"] = double(found.size());
}
// 71 x 71 = 5,041 colliders, then 142 x 142 = 20,164 at the same spacing.
BENCHMARK(BM_OverlapSphere300)->Arg(71)->Arg(142)->Unit(benchmark::kMicrosecond);

void BM_TrafficStep(benchmark::State& state) {
    Scene s;
    s.Box(vec3(0, -0.5f, 0), vec3(400, 1, 400));
    for (int i = 0; i < 200; ++i)
        s.Box(vec3((i % 20 - 10) * 18.0f + 9, 2, (i / 20 - 5) * 36.0f + 20), vec3(6, 4, 6));
    std::vector<Rigidbody*> cars;
    for (int i = 0; i < 20; ++i) {
        GameObject& car = s.world->CreateGameObject("Car");
        car.transform().SetLocalPosition(vec3((i % 10 - 5) * 18.0f, 0.8f, (i / 10) * 36.0f - 16));
        auto* body = car.AddComponent<BoxCollider>();
        body->SetSize(vec3(1.9f, 1.5f, 4.2f));
        auto* rb = car.AddComponent<Rigidbody>();
        rb->mass = 1200;
        cars.push_back(rb);
    }
    std::vector<Rigidbody*> walkers;
    for (int i = 0; i < 40; ++i) {
        GameObject& walker = s.world->CreateGameObject("Walker");
        walker.transform().SetLocalPosition(vec3((i % 20 - 10) * 18.0f + 4, 1, (i / 20) * 36.0f - 34));
        auto* capsule = walker.AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.35f);
        capsule->SetHeight(1.8f);
        auto* rb = walker.AddComponent<Rigidbody>();
        rb->mass = 70;
        rb->freezeRotation = true;
        walkers.push_back(rb);
    }
    PhysicsWorld& physics = s.physics();
    for (int i = 0; i < 50; ++i) physics.FixedStep(*s.world);  // let everything settle on the ground
    for (auto _ : state) {
        // Keep them going, as drivers and walkers would.
        for (Rigidbody* car : cars) car->SetVelocity(vec3(0, car->velocity().y, 8));
        for (Rigidbody* walker : walkers) walker->SetVelocity(vec3(1.4f, walker->velocity().y, 0));
        physics.FixedStep(*s.world);
    }
    state.counters["bodies"] = double(cars.size() + walkers.size() + 201);
}
BENCHMARK(BM_TrafficStep)->Unit(benchmark::kMicrosecond);

// The fixed step of an idle city: what watching thousands of static colliders
// for moves costs when nothing moves.
void BM_IdleCityStep(benchmark::State& state) {
    Scene s;
    BuildCity(s, int(state.range(0)));
    PhysicsWorld& physics = s.physics();
    for (auto _ : state) physics.FixedStep(*s.world);
    state.counters["colliders"] = double(state.range(0) * state.range(0));
}
BENCHMARK(BM_IdleCityStep)->Arg(71)->Unit(benchmark::kMicrosecond);

// One CharacterController::Move of a walker on a street among buildings.
void BM_CharacterMove(benchmark::State& state) {
    Scene s;
    s.Box(vec3(0, -0.5f, 0), vec3(400, 1, 400));
    for (int i = 0; i < 200; ++i)
        s.Box(vec3((i % 20 - 10) * 18.0f + 9, 2, (i / 20 - 5) * 36.0f + 20), vec3(6, 4, 6));
    GameObject& o = s.world->CreateGameObject("Walker");
    auto* cc = o.AddComponent<CharacterController>();
    cc->radius = 0.35f;
    cc->height = 1.8f;
    cc->center = vec3(0, 0.9f, 0);
    for (int i = 0; i < 50; ++i) s.physics().FixedStep(*s.world);
    cc->Move(vec3(0, -1, 0));
    float direction = 1;
    for (auto _ : state) {
        if (std::abs(o.transform().localPosition().x) > 150) direction = -direction;
        benchmark::DoNotOptimize(cc->Move(vec3(0.03f * direction, -0.02f, 0)));
    }
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
