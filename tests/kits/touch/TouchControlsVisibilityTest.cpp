/*
 * The tests check when the touch stick, the fire button and the key hint are visible: hidden
 * controls and a hint on a desktop until a finger touches the screen, controls from the start on a
 * touch device. Open loads the scene, sets the device kind and runs a frame, after which mouse or
 * touch input is injected and the graphics are inspected.
 */
#include "kits/touch/TouchControls.h"
#include "kits/touch/TouchControlsVisibility.h"
#include "kits/touch/TouchTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class TouchControlsVisibilityTest : public ::testing::Test {
protected:
    TouchControlsVisibilityTest() {
        RegisterUiTypes(w.types);
        RegisterTouchTypes(w.types);
        // The screen size is fixed because the tests press at pixel positions: (1670, 250) has to
        // land on the fire button.
        w.world().GetSystem<UiSystem>().SetScreen({1920, 1080}, 160);
    }
    void Open(bool touchDevice) {
        w.Load("touch/visibility.json");
        // Overrides the scene's value before the first step, so the first frame already runs with
        // the kind of device under test.
        w.Find("/Canvas").GetComponent<TouchControlsVisibility>()->touchDevice = touchDevice;
        w.Step();
    }
    bool Drawn(const char* path) {
        // The first Graphic on the object decides, whichever concrete kind it is. An object
        // without one counts as not drawn, and its active flag plays no part.
        for (const auto& c : w.Find(path).components())
            if (auto* g = dynamic_cast<Graphic*>(c.get())) return g->enabled();
        return false;
    }
    bool HintShown() { return w.Find("/Canvas/Key Hint").activeSelf(); }
    InputSystem& input() { return w.world().GetSystem<InputSystem>(); }

    TestWorld w;
};

TEST_F(TouchControlsVisibilityTest, OnADesktopTheKeyHintStandsInUntilTheFirstTouch) {
    Open(false);
    for (const char* path : {"/Canvas/Panel/Stick", "/Canvas/Panel/Stick/Knob", "/Canvas/Panel/Fire", "/Canvas/Panel/Fire/Label"})
        EXPECT_FALSE(Drawn(path)) << path;
    EXPECT_TRUE(Drawn("/Canvas/Panel/Ammo")) << "the HUD itself stays";
    EXPECT_TRUE(HintShown());
    EXPECT_EQ(w.world().GetSystem<UiSystem>().Raycast({1670, 250}), nullptr) << "a hidden button takes no press";

    input().InjectMouseButton(0, true);  // the mouse is no finger
    w.Step();
    input().InjectMouseButton(0, false);
    w.Step();
    EXPECT_TRUE(HintShown());

    // The same touch reveals the controls and presses the button, so Held is checked while the
    // finger is still down.
    input().InjectTouch(1, {1670, 250}, TouchPhase::Began);
    w.Step();
    EXPECT_TRUE(w.world().GetSystem<TouchControls>().Held(TouchAction::Fire)) << "the revealing finger already presses";
    input().InjectTouch(1, {1670, 250}, TouchPhase::Ended);
    w.Step();
    for (const char* path : {"/Canvas/Panel/Stick", "/Canvas/Panel/Stick/Knob", "/Canvas/Panel/Fire", "/Canvas/Panel/Fire/Label"})
        EXPECT_TRUE(Drawn(path)) << path;
    EXPECT_FALSE(HintShown());
}

TEST_F(TouchControlsVisibilityTest, OnATouchDeviceTheControlsShowFromTheStart) {
    Open(true);
    EXPECT_TRUE(Drawn("/Canvas/Panel/Stick"));
    EXPECT_TRUE(Drawn("/Canvas/Panel/Fire/Label"));
    EXPECT_FALSE(HintShown());
}

}  // namespace
}  // namespace sr::test
