// The renderer's CPU side without GL: gathering, culling and batching the
// 2,000 buildings, 40 cars and 40 people of the render benchmark's city for
// a street-level camera, and the mesh builders. Run the release build:
//   build/release/bench/render_gather_bench
// (`sirenrow --bench render` measures the whole frame with drawing.)
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshLibrary.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderTypes.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace sr;

// Fills a world with boxes, cars and people and times two separate things. The gather benchmark
// culls and batches that world through the stored camera, reusing one draw list across iterations.
// The model benchmark needs no world and builds a single named mesh over and over. No frame is
// run, so objects and camera stay where the constructor put them.
struct City {
    City() {
        Log::SetConsoleQuiet(true);
        // Must come before the first Range call: heights and positions are drawn from this one
        // sequence, so an extra draw in between shifts everything placed after it and changes the
        // counters.
        Random::InitState(7);
        RegisterRenderTypes(types);
        world = std::make_unique<World>(types, "assets");
        auto add = [&](const char* mesh, vec3 at, vec3 scale, Material material) {
            GameObject& o = world->CreateGameObject(mesh);
            o.transform().SetLocalPosition(at);
            o.transform().SetLocalScale(scale);
            auto* r = o.AddComponent<MeshRenderer>();
            r->SetMesh(mesh);
            r->material = material;
        };
        for (int i = 0; i < 2000; ++i) {
            float height = Random::Range(8.0f, 40.0f);
            // Rows of 45 at a pitch of 14: building 0 stands at (-315, -315), building 44 at (301,
            // -315), and building 1999 at (-49, 301) in a last row of 20. Half the height as y
            // rests a centred box on the ground.
            vec3 at(float(i % 45) * 14 - 315, height / 2, float(i / 45) * 14 - 315);
            add("box", at, vec3(9, height, 10), Material::Windows);
        }
        for (int i = 0; i < 40; ++i) {
            add("car", vec3(Random::Range(-300.0f, 300.0f), 0, Random::Range(-300.0f, 300.0f)), vec3(1),
                Material::Standard);
            add("person", vec3(Random::Range(-300.0f, 300.0f), 0, Random::Range(-300.0f, 300.0f)), vec3(1),
                Material::Standard);
        }
        GameObject& eye = world->CreateGameObject("Camera");
        eye.transform().SetLocalPosition(vec3(7, 5.5f, -200));
        eye.transform().SetLocalEulerAngles(vec3(12, 0, 0));
        camera = eye.AddComponent<Camera>();
        // Building centres span 616 units each way, so a depth of 100 leaves much of the city for
        // culling to reject.
        camera->farClipPlane = 100;
    }

    TypeRegistry types;
    std::unique_ptr<World> world;
    Camera* camera = nullptr;
};

void BM_GatherStreetView(benchmark::State& state) {
    City city;
    const RenderScene& scene = city.world->GetSystem<RenderScene>();
    DrawList list;
    for (auto _ : state) {
        // The frustum planes are worked out inside the loop, so their cost is part of the time
        // reported.
        list.Gather(scene, city.camera->CalculateFrustumPlanes(), DrawList::Pass::Main,
                    city.camera->transform().position());
        benchmark::DoNotOptimize(list.batches().data());
    }
    state.counters["visible"] = list.visible();
    state.counters["batches"] = static_cast<double>(list.batches().size());
}
BENCHMARK(BM_GatherStreetView)->Unit(benchmark::kMicrosecond);

void BM_BuildModel(benchmark::State& state, const char* name) {
    for (auto _ : state) benchmark::DoNotOptimize(BuildMesh(name));
}
// The bare word labels the result; the quoted string is the mesh name handed to BuildMesh.
BENCHMARK_CAPTURE(BM_BuildModel, person, "person")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildModel, car, "car")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
