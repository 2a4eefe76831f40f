// The frame loop's own cost: a scene of 10,000 objects carrying 20,000
// components, of which 1,000 have an Update. Run the release build:
//   build/release/bench/core_bench
#include "platform/core/CoreTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

namespace {

using namespace sr;

class Ticker : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Ticker";
    static void Reflect(TypeBuilder<Ticker>&) {}
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    int ticks = 0;
};

class Passive : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Passive";
    static void Reflect(TypeBuilder<Passive>&) {}
    int value = 0;
};

struct Scene {
    explicit Scene(int updaters) {
        Log::SetConsoleQuiet(true);
        RegisterCoreTypes(types);
        types.Register<Ticker>();
        types.Register<Passive>();
        world = std::make_unique<World>(types, "assets");
        for (int i = 0; i < 10000; ++i) {
            GameObject& o = world->CreateGameObject("Object");
            o.transform().SetLocalPosition(vec3(float(i), 0, 0));
            if (i < updaters) o.AddComponent<Ticker>();
            else o.AddComponent<Passive>();
            o.AddComponent<Passive>();
        }
        world->Frame(1.0f / 60.0f);  // run the Starts once, outside the measurement
    }
    TypeRegistry types;
    std::unique_ptr<World> world;
};

void BM_Frame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.world->Frame(1.0f / 60.0f);
    state.counters["updaters"] = double(state.range(0));
    state.counters["components"] = 20000;
}

}  // namespace

// 1,000 updaters is the target case; 0 shows what the other 19,000 cost.
BENCHMARK(BM_Frame)->Arg(1000)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
