/*
 * Drives the touch kit through a loaded scene and checks what the game would read back from it.
 * The tests queue finger, key or mouse events on the input system, step the world so the frame
 * consumes them, and then read movement, look, weapon and action state from the touch controls.
 * Events do nothing until a step, so the order is inject, step, expect. An injected press lasts
 * over later steps until its release is injected, which is why the tests end what they begin
 * before trying the next thing.
 */
#include "kits/touch/TouchButton.h"
#include "kits/touch/TouchControls.h"
#include "kits/touch/TouchStick.h"
#include "kits/touch/TouchTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// At 1920x1080 the stick is centred on (250, 250) with a half width of 150,
// the fire button on (1670, 250), the weapon-3 button on (100, 980), and the
// look area covers the right half of the screen under the fire button.
class TouchControlsTest : public ::testing::Test {
protected:
    TouchControlsTest() {
        // Both type sets are registered before the scene loads, since loading has to create
        // components of these types. The screen size and one step follow, so the layout is in
        // place before a test aims at pixel positions.
        RegisterUiTypes(w.types);
        RegisterTouchTypes(w.types);
        w.Load("touch/controls.json");
        w.world().GetSystem<UiSystem>().SetScreen({1920, 1080}, 160);
        w.Step();
    }
    InputSystem& input() { return w.world().GetSystem<InputSystem>(); }
    TouchControls& controls() { return w.world().GetSystem<TouchControls>(); }

    TestWorld w;
};

TEST_F(TouchControlsTest, TheStickFollowsItsFingerUpToFullSpeedAndLetsGo) {
    struct Case {
        vec2 finger;
        vec2 expected;
    };
    // Expected values are the finger's offset from the centre divided by the half width, cut to
    // length 1. (250, 325) is 75 up, so 75 / 150 = 0.5. (250, 700) is 450 up and is cut to 1.
    // (400, 400) is off by 150 both ways, length about 212, so each part becomes 0.7071 and a
    // diagonal is no faster than a straight push.
    const Case cases[] = {{{250, 325}, {0, 0.5f}}, {{100, 250}, {-1, 0}}, {{250, 700}, {0, 1}}, {{400, 400}, {0.7071f, 0.7071f}}};
    // The finger must go down on the stick first. After that the stick follows finger 2 even to
    // (250, 700), well outside its own area.
    input().InjectTouch(2, {250, 250}, TouchPhase::Began);
    w.Step();
    for (const Case& c : cases) {
        input().InjectTouch(2, c.finger, TouchPhase::Moved);
        w.Step();
        EXPECT_NEAR(controls().Move().x, c.expected.x, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(controls().Move().y, c.expected.y, 1e-3f) << c.finger.x << "," << c.finger.y;
    }
    // The knob is still where the last case left it, on the diagonal: 150 * 0.7071 = 106.07 on
    // each axis.
    const vec2 knob = w.Find("/Canvas/Stick/Knob").GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(knob.x, 106.07f, 0.1f) << "the knob sits at the stick's edge";
    input().InjectTouch(2, {400, 400}, TouchPhase::Ended);
    w.Step();
    EXPECT_EQ(controls().Move(), vec2(0));
}

TEST_F(TouchControlsTest, KeysAndButtonsAskForTheSameActions) {
    input().InjectKey("Space", true);
    input().InjectKey("D", true);
    w.Step();
    EXPECT_TRUE(controls().Pressed(TouchAction::Jump));
    EXPECT_TRUE(controls().Held(TouchAction::Jump));
    EXPECT_NEAR(controls().Move().x, 1, 1e-3f);
    w.Step();
    EXPECT_FALSE(controls().Pressed(TouchAction::Jump)) << "pressed holds for one frame";
    EXPECT_TRUE(controls().Held(TouchAction::Jump));
    input().InjectKey("Space", false);
    input().InjectKey("3", true);
    w.Step();
    EXPECT_FALSE(controls().Held(TouchAction::Jump));
    EXPECT_EQ(controls().WeaponPressed(), 3);
    input().InjectKey("3", false);
    w.Step();
    EXPECT_EQ(controls().WeaponPressed(), 0);

    input().InjectTouch(4, {100, 980}, TouchPhase::Began);
    w.Step();
    EXPECT_EQ(controls().WeaponPressed(), 3) << "the on-screen weapon button, in the frame it went down";
    input().InjectTouch(4, {100, 980}, TouchPhase::Ended);
    w.Step();
    EXPECT_EQ(controls().WeaponPressed(), 0);
}

TEST_F(TouchControlsTest, FireButtonHoldsWhilePressedAndShowsItsPicture) {
    EXPECT_EQ(w.Find("/Canvas/Fire/Label").GetComponent<Text>()->text, "SHOOT");
    input().InjectTouch(1, {1670, 250}, TouchPhase::Began);
    w.Step();
    EXPECT_TRUE(controls().Pressed(TouchAction::Fire));
    // No new event arrives in these three frames, so Held has to come from the finger that is
    // still down.
    for (int i = 0; i < 3; ++i) {
        w.Step();
        EXPECT_TRUE(controls().Held(TouchAction::Fire));
    }
    input().InjectTouch(1, {1670, 250}, TouchPhase::Ended);
    w.Step();
    EXPECT_FALSE(controls().Held(TouchAction::Fire));

    // The label is read without a step in between, so SetPicture has to change the text at once.
    w.Find("/Canvas/Fire").GetComponent<TouchButton>()->SetPicture("bat");
    EXPECT_EQ(w.Find("/Canvas/Fire/Label").GetComponent<Text>()->text, "BAT");
}

TEST_F(TouchControlsTest, DraggingOnTheLookAreaLooksAndTheMouseFiresOnlyOffTheControls) {
    input().InjectTouch(1, {1200, 500}, TouchPhase::Began);
    w.Step();
    // The drag is (100, -50) pixels from where the finger went down, which at 0.1 a pixel gives a
    // look of (10, -5).
    input().InjectTouch(1, {1300, 450}, TouchPhase::Moved);
    w.Step();
    EXPECT_NEAR(controls().Look().x, 10, 1e-3f) << "0.1 look units a pixel";
    EXPECT_NEAR(controls().Look().y, -5, 1e-3f);
    w.Step();
    EXPECT_EQ(controls().Look(), vec2(0)) << "no drag this frame, no look";
    // The finger is lifted before the mouse cases, so a touch left on the look area can't
    // influence them.
    input().InjectTouch(1, {1300, 450}, TouchPhase::Ended);
    w.Step();

    struct Case {
        vec2 at;
        bool fires;
    };
    // The first point lies on the look area, which doesn't stop the mouse from firing. The second
    // is the stick's centre, which does. The third is in the left half, clear of the controls.
    const Case cases[] = {{{1200, 600}, true}, {{250, 250}, false}, {{800, 700}, true}};
    for (const Case& c : cases) {
        input().InjectMousePosition(c.at);
        input().InjectMouseButton(0, true);
        w.Step();
        EXPECT_EQ(controls().Held(TouchAction::Fire), c.fires) << c.at.x << "," << c.at.y;
        // The button goes up for a whole frame, so the next case starts from not firing.
        input().InjectMouseButton(0, false);
        w.Step();
    }
}

}  // namespace
}  // namespace sr::test
