// Navigation costs: one crowd step of 40 walkers, alone or among obstacles
// they turn aside for, and a 200 x 200 m block of city baked from scratch
// (a cache miss at scene start) or read back.
#include "platform/core/CoreTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/geometry/Primitives.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/NavTypes.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <filesystem>

namespace sr {
namespace {

void AddBox(NavInputGeometry& g, vec3 center, vec3 size) {
    g.AddMesh(Primitives::Box(size), glm::translate(glm::mat4(1), center));
}

// Ground of `size` metres a side with blocks of buildings on a street grid:
// 24 m blocks, 8 m streets, raised pavements round every block.
NavInputGeometry City(float size) {
    NavInputGeometry g;
    AddBox(g, vec3(0, -0.5f, 0), vec3(size, 1, size));
    constexpr float kBlock = 24, kStreet = 8, kPitch = kBlock + kStreet;
    const int blocks = static_cast<int>(size / kPitch);
    const float start = -size / 2 + kStreet + kBlock / 2;
    for (int i = 0; i < blocks; ++i)
        for (int j = 0; j < blocks; ++j) {
            const vec3 c(start + static_cast<float>(i) * kPitch, 0, start + static_cast<float>(j) * kPitch);
            AddBox(g, c + vec3(0, 0.1f, 0), vec3(kBlock, 0.2f, kBlock));
            const float h = 6 + static_cast<float>((i * 7 + j * 3) % 5) * 4;
            AddBox(g, c + vec3(-5, h / 2, -5), vec3(10, h, 10));
            AddBox(g, c + vec3(5, h / 4, 6), vec3(9, h / 2, 8));
        }
    return g;
}

void BM_BakeCity200(benchmark::State& state) {
    Log::SetConsoleQuiet(true);
    const NavInputGeometry city = City(200);
    NavMeshSettings settings;
    settings.tileSize = static_cast<int>(state.range(0));
    std::size_t tiles = 0;
    for (auto _ : state) {
        std::optional<NavMeshTiles> baked = NavMeshBuilder::Bake(city, settings);
        if (!baked) state.SkipWithError("bake failed");
        else tiles = baked->tiles.size();
    }
    state.counters["tiles"] = static_cast<double>(tiles);
    state.counters["triangles"] = static_cast<double>(city.triangleCount());
}
BENCHMARK(BM_BakeCity200)->ArgName("tileSize")->Arg(0)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

// What a scene start costs when the city was baked before: hashing the
// input, reading the file and building the Detour navmesh from it.
void BM_CachedCity200(benchmark::State& state) {
    Log::SetConsoleQuiet(true);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "sirenrow-navbench";
    TypeRegistry types;
    RegisterCoreTypes(types);
    World world(types, ".");
    NavMeshSystem& nav = world.GetSystem<NavMeshSystem>();
    nav.SetCacheDirectory(dir);
    nav.UseGeometry(City(200));
    nav.navMesh();
    for (auto _ : state) {
        nav.Invalidate();
        benchmark::DoNotOptimize(nav.navMesh());
    }
    state.counters["recastBakes"] = nav.recastBakes();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CachedCity200)->Unit(benchmark::kMillisecond);

// The argument is how many obstacles (bodies, characters on foot) stand
// among the walkers.
void BM_CrowdStep40(benchmark::State& state) {
    Log::SetConsoleQuiet(true);
    Random::InitState(7);
    TypeRegistry types;
    RegisterCoreTypes(types);
    RegisterNavTypes(types);
    World world(types, ".");
    world.MakeCurrent();
    NavMeshSystem& nav = world.GetSystem<NavMeshSystem>();
    nav.UseGeometry(City(200));
    const NavMeshTriangulation spots = NavMesh::CalculateTriangulation();
    auto randomSpot = [&] {
        const int t = Random::Range(0, static_cast<int>(spots.indices.size() / 3));
        return (spots.vertices[spots.indices[t * 3]] + spots.vertices[spots.indices[t * 3 + 1]] +
                spots.vertices[spots.indices[t * 3 + 2]]) / 3.0f;
    };
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 40; ++i) {
        GameObject& o = world.CreateGameObject("Walker");
        o.transform().SetPosition(randomSpot());
        agents.push_back(o.AddComponent<NavMeshAgent>());
        agents.back()->SetDestination(randomSpot());
    }
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = world.CreateGameObject("Body");
        o.transform().SetPosition(randomSpot());
        o.AddComponent<NavMeshObstacle>();
    }
    // Past the first path searches, so the steps timed are walking steps.
    for (int i = 0; i < 30; ++i) nav.StepAgents(1.0f / 60);
    for (auto _ : state) {
        nav.StepAgents(1.0f / 60);
        state.PauseTiming();
        for (NavMeshAgent* a : agents)
            if (a->hasPath() && a->remainingDistance() < 0.5f) a->SetDestination(randomSpot());
        state.ResumeTiming();
    }
    state.counters["agents"] = static_cast<double>(nav.agentCount());
}
BENCHMARK(BM_CrowdStep40)->ArgName("obstacles")->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sr

BENCHMARK_MAIN();
