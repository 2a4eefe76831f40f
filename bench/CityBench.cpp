// The shipping city's costs, release build:
//   build/release/bench/city_bench
// Loading GamePlay with a warm navmesh cache (what a player waits for each
// time the city opens), the navmesh baked cold (once per change of the
// layout), the layout turned into objects, and a headless frame of the city
// with its traffic and pedestrians.
#include "app/AllTypes.h"
#include "city/CityBuilder.h"
#include "city/CityLayout.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/nav/NavSceneGeometry.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace sr {
namespace {

namespace fs = std::filesystem;

const fs::path& CacheDir() {
    static const fs::path dir = fs::temp_directory_path() / ("sirenrow-city-bench-" + std::to_string(::getpid()));
    return dir;
}

// A world that can open the city: every game type, an in-memory store with
// a side chosen, the build list read and the navmesh cache in CacheDir().
struct CityWorld {
    CityWorld() {
        Log::SetConsoleQuiet(true);
        Random::InitState(11);
        RegisterAllTypes(types);
        Prefs::Bind(store.get());
        Prefs::SetString("Mode", "Police");
        Prefs::SetInt("CurrentCharacter", 0);
        world = std::make_unique<World>(types, SIRENROW_ASSETS);
        world->MakeCurrent();
        world->GetSystem<NavMeshSystem>().SetCacheDirectory(CacheDir());
        world->sceneManager().LoadBuildList();
    }
    ~CityWorld() {
        world.reset();
        Prefs::Bind(nullptr);
    }
    // Loads the city and brings its navmesh up, as its first frame would.
    void Open() {
        world->sceneManager().LoadSceneNow("GamePlay");
        benchmark::DoNotOptimize(world->GetSystem<NavMeshSystem>().navMesh());
    }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TypeRegistry types;
    std::unique_ptr<World> world;
};

void BM_OpenCityWarmCache(benchmark::State& state) {
    CityWorld city;
    city.Open();  // bakes into the cache if it is cold
    for (auto _ : state) city.Open();
    state.counters["bakes"] = city.world->GetSystem<NavMeshSystem>().recastBakes();
    state.counters["cacheLoads"] = city.world->GetSystem<NavMeshSystem>().cacheLoads();
}
BENCHMARK(BM_OpenCityWarmCache)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BakeCityCold(benchmark::State& state) {
    CityWorld city;
    city.world->sceneManager().LoadSceneNow("GamePlay");
    const NavInputGeometry geometry = NavSceneGeometry::Collect(*city.world);
    std::size_t tiles = 0;
    for (auto _ : state) {
        const std::optional<NavMeshTiles> baked = NavMeshBuilder::Bake(geometry, NavMeshSettings{});
        if (!baked) state.SkipWithError("bake failed");
        else tiles = baked->tiles.size();
    }
    state.counters["triangles"] = static_cast<double>(geometry.triangleCount());
    state.counters["tiles"] = static_cast<double>(tiles);
}
BENCHMARK(BM_BakeCityCold)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BuildCityObjectsFromLayout(benchmark::State& state) {
    const std::string path = "city/siren_row.json";
    const nlohmann::json document = ReadJsonFile(fs::path(SIRENROW_ASSETS) / path, path);
    auto exists = [](std::string_view p) { return fs::is_regular_file(fs::path(SIRENROW_ASSETS) / p); };
    std::size_t objects = 0;
    for (auto _ : state) {
        const CityBuilder builder(CityLayout::Parse(document, path, exists));
        objects = 0;
        for (CityBuilder::Part part : {CityBuilder::Part::City, CityBuilder::Part::TrafficNodes, CityBuilder::Part::ParkedCars})
            objects += builder.Build(part).size();
        benchmark::DoNotOptimize(objects);
    }
}
BENCHMARK(BM_BuildCityObjectsFromLayout)->Unit(benchmark::kMillisecond);

void BM_CityFrameHeadless(benchmark::State& state) {
    CityWorld city;
    city.Open();
    // Let traffic and pedestrians fill up round the player first.
    for (int i = 0; i < 600; ++i) city.world->Frame(1.0f / 60.0f);
    for (auto _ : state) city.world->Frame(1.0f / 60.0f);
}
BENCHMARK(BM_CityFrameHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sr

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(sr::CacheDir(), ec);
    return 0;
}
