// What the interface costs per frame on the CPU: building the mesh of a busy
// menu (60 buttons, each a rounded image, an icon and a label), a pointer's
// hit test through it, and 600 tweens running. Run the release build:
//   build/release/bench/ui_bench
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace sr;

GameObject& Add(World& world, GameObject& parent, vec2 size, vec2 at) {
    GameObject& o = world.CreateGameObject("Item");
    o.SetParent(&parent, false);
    auto* rt = o.AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = at;
    return o;
}

struct Menu {
    Menu() {
        Log::SetConsoleQuiet(true);
        RegisterUiTypes(types);
        world = std::make_unique<World>(types, "assets");
        world->GetSystem<UiSystem>().SetScreen({1920, 1080}, 160);
        GameObject& canvas = world->CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        for (int i = 0; i < 60; ++i) {
            vec2 at{-800.0f + static_cast<float>(i % 6) * 320, -450.0f + static_cast<float>(i / 6) * 100};
            GameObject& button = Add(*world, canvas, {300, 90}, at);
            button.AddComponent<Image>()->sprite = Sprite::RoundedRect;
            button.AddComponent<Button>();
            Add(*world, button, {56, 56}, {-110, 0}).AddComponent<Image>()->sprite = Sprite::Gear;
            auto* label = Add(*world, button, {200, 80}, {30, 0}).AddComponent<Text>();
            label->text = "Button " + std::to_string(i);
            label->fontSize = 34;
            label->outline = true;
            buttons.push_back(&button);
        }
    }
    TypeRegistry types;
    std::unique_ptr<World> world;
    std::vector<GameObject*> buttons;
};

void BM_BuildMenuMesh(benchmark::State& state) {
    Menu menu;
    UiMesh mesh;
    for (auto _ : state) {
        mesh.Clear();
        menu.world->GetSystem<UiSystem>().BuildMesh(mesh);
        benchmark::DoNotOptimize(mesh.vertices().data());
    }
    state.counters["quads"] = static_cast<double>(mesh.quadCount());
}
BENCHMARK(BM_BuildMenuMesh)->Unit(benchmark::kMicrosecond);

void BM_HitTestMenu(benchmark::State& state) {
    Menu menu;
    UiSystem& ui = menu.world->GetSystem<UiSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({1000, 500}));
}
BENCHMARK(BM_HitTestMenu)->Unit(benchmark::kMicrosecond);

// One frame of the menu's world with 600 tweens under way (long enough not
// to end during the run): the tween pass is all that runs per frame.
void BM_FrameWith600Tweens(benchmark::State& state) {
    Menu menu;
    for (GameObject* b : menu.buttons) {
        for (int k = 0; k < 8; ++k) Tween::MoveLocalY(b, 1, 1e6f).SetEase(Ease::OutBack);
        Tween::ScaleY(b, 2, 1e6f).SetEase(Ease::InOutCubic);
        Tween::Fade(b->GetComponent<Image>(), 0, 1e6f);
    }
    for (auto _ : state) menu.world->Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWith600Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
