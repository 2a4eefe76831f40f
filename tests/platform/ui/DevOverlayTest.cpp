/*
 * Runs the developer overlay in a headless UI world, where injected F3 presses toggle it at the
 * next step, Lines gives its text and AddTo turns it into quads. The checks form one sequence,
 * each starting from the state the last one left.
 */
#include "UiWorld.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/DevOverlay.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiMesh.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

TEST(DevOverlayTest, F3SwitchesItAndItCountsObjectsAndLiveComponents) {
    UiWorld w;
    DevOverlay& overlay = w.ui().devOverlay();
    InputSystem& input = w.world().GetSystem<InputSystem>();
    EXPECT_FALSE(overlay.visible());
    input.InjectKey("F3", true);
    w.Step();
    EXPECT_TRUE(overlay.visible());
    input.InjectKey("F3", false);
    w.Step(2);
    EXPECT_TRUE(overlay.visible()) << "only a press switches it";

    // The panel fixture: 10 objects holding 20 components, all live.
    std::vector<std::string> lines = overlay.Lines(1, 2);
    // Compares whole lines, so "objects 10" cannot match "objects 100". It holds lines by
    // reference and therefore sees the list fetched again after the click.
    auto has = [&](const std::string& text) {
        for (const std::string& l : lines)
            if (l == text) return true;
        return false;
    };
    EXPECT_TRUE(has("objects 10")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("active components 20")) << ::testing::PrintToString(lines);
    // Switching the sound off hides its check mark: one component fewer.
    w.Find("/Canvas/Panel/Sound").GetComponent<Toggle>()->Click();
    lines = overlay.Lines(1, 2);
    EXPECT_TRUE(has("active components 19")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has("draw calls: nothing is drawn in this run")) << "a headless run has no renderer";
    EXPECT_EQ(lines.front().rfind("frame 16.7 ms", 0), 0u) << lines.front();

    UiMesh mesh;
    overlay.AddTo(mesh, w.ui(), 0, 0);
    EXPECT_GT(mesh.quadCount(), 20u) << "a panel and its text";
    // This counts as a new press because the key was released earlier.
    input.InjectKey("F3", true);
    w.Step();
    EXPECT_FALSE(overlay.visible());
    UiMesh hidden;
    overlay.AddTo(hidden, w.ui(), 0, 0);
    // While switched off, the overlay adds nothing to the mesh.
    EXPECT_EQ(hidden.quadCount(), 0u);
}

}  // namespace
}  // namespace sr::test
