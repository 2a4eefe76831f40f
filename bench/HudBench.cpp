// What the HUD's radar costs per frame on the CPU: the mesh of a 280-unit
// radar over the whole city's road grid (every block side a road piece, 440
// of them), turned with the view, with eight objective dots. Run the release
// build:
//   build/release/bench/hud_bench
#include "kits/hud/HudMarker.h"
#include "kits/hud/HudNavigation.h"
#include "kits/hud/HudTypes.h"
#include "kits/hud/Radar.h"
#include "kits/hud/RadarRoads.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace sr;

// Sets up a world with a turned camera, a player, a road grid, objective markers and one radar
// under a canvas, then times how long that radar takes to fill a mesh. The constructor does all
// the setup and stores the radar's layout, so the timed loop pays for clearing the mesh and AddTo,
// not for resolving the rect. No frame of the world is run, so the iterations all work from the
// same unmoving scene.
struct City {
    City() {
        Log::SetConsoleQuiet(true);
        RegisterRenderTypes(types);
        RegisterUiTypes(types);
        RegisterHudTypes(types);
        world = std::make_unique<World>(types, "assets");
        world->MakeCurrent();
        world->GetSystem<UiSystem>().SetScreen({1920, 1080}, 160);
        GameObject& rig = world->CreateGameObject("CameraRig");
        rig.AddComponent<Camera>();
        rig.transform().SetLocalRotation(EulerToQuat({10, 33, 0}));
        GameObject& player = world->CreateGameObject("Player");
        player.transform().SetLocalPosition({25, 0, -40});
        rig.AddComponent<HudNavigation>()->SetPlayer(&player);

        GameObject& streets = world->CreateGameObject("Streets");
        auto* roads = streets.AddComponent<RadarRoads>();
        // Eleven lines each way every 60 m, cut at every crossing.
        for (int line = -5; line <= 5; ++line)
            for (int piece = -5; piece < 5; ++piece) {
                // The first push runs along z at a fixed x, the second is its mirror along x. Line
                // -5 with piece -5 gives (-300, -300) to (-300, -240) and (-300, -300) to (-240,
                // -300). Eleven lines of ten pieces, two pushes each, make 220 entries.
                float at = static_cast<float>(line) * 60, from = static_cast<float>(piece) * 60;
                roads->roads.push_back({{at, from}, {at, from + 60}, 14});
                roads->roads.push_back({{from, at}, {from + 60, at}, 14});
            }
        for (int i = 0; i < 8; ++i) {
            GameObject& target = world->CreateGameObject("Objective");
            target.transform().SetLocalPosition({static_cast<float>(i) * 70 - 250, 0, static_cast<float>(i % 3) * 90});
            target.AddComponent<HudMarker>();
        }

        GameObject& canvas = world->CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& map = world->CreateGameObject("Radar");
        map.SetParent(&canvas, false);
        auto* rt = map.AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->anchoredPosition = {260, 590};
        rt->sizeDelta = {280, 280};
        radar = map.AddComponent<Radar>();
        radar->roads = roads;
        // A copy, taken once the parent, anchors, position and size are set. Changing the rect
        // after this line does not reach the stored layout.
        layout = *RectTransform::LayoutOf(map);
    }
    // Declared before world so that it is destroyed after it, since the world is built on this
    // registry.
    TypeRegistry types;
    std::unique_ptr<World> world;
    Radar* radar = nullptr;
    UiLayout layout;
};

void BM_RadarMesh(benchmark::State& state) {
    City city;
    UiMesh mesh;
    for (auto _ : state) {
        // The mesh is reused, so without this the quads of earlier iterations would pile up and
        // the counter below would not describe a single radar.
        mesh.Clear();
        city.radar->AddTo(mesh, city.layout);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(mesh.quadCount());
}
BENCHMARK(BM_RadarMesh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
