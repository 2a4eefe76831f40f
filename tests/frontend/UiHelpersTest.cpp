/*
 * Checks small scene helpers against one loaded scene: a drag threshold worked out from the screen
 * density, a turning sign, a toggle that swaps two panels, and a fixed aspect with the screen kept
 * awake. The fixture loads the scene and steps it once, so effects of the start are there when a
 * test begins.
 */
#include "frontend/FrontendTypes.h"
#include "frontend/SimpleRotate.h"
#include "frontend/SwitchPanels.h"
#include "frontend/uiSCrollerAdjustment.h"
#include "platform/core/Math.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class UiHelpersTest : public ::testing::Test {
protected:
    UiHelpersTest() {
        RegisterUiTypes(world.types);
        RegisterRenderTypes(world.types);
        RegisterFrontendTypes(world.types);
        // Static state, cleared before the scene loads so that a value left by an earlier test
        // cannot pass for the scene's own work.
        Display::SetNeverSleep(false);
        world.Load("frontend/UiHelpers.json");
        world.Step();
    }
    EventSystem& Events() { return *world.Find("/EventSystem").GetComponent<EventSystem>(); }
    uiSCrollerAdjustment& Adjustment() { return *world.Find("/EventSystem").GetComponent<uiSCrollerAdjustment>(); }

    TestWorld world;
};

TEST_F(UiHelpersTest, TheDragThresholdFollowsTheDensityFromEightPixelsAtAHundredDpi) {
    // Eight pixels per 100 dpi: 160 dpi gives 12.8, which rounds to 13.
    EXPECT_EQ(Events().pixelDragThreshold(), 13) << "set as the scene loads, at the default 160 dpi";
    struct Case {
        float dpi;
        int threshold;
    };
    // 156.25 and 168.75 dpi land on 12.5 and 13.5: halves go to the even neighbour.
    for (Case c : {Case{0, 0}, Case{100, 8}, Case{160, 13}, Case{320, 26}, Case{480, 38}, Case{156.25f, 12},
                   Case{168.75f, 14}}) {
        Adjustment().UpdatePixelDrag(c.dpi);
        EXPECT_EQ(Events().pixelDragThreshold(), c.threshold) << c.dpi << " dpi";
    }
}

TEST_F(UiHelpersTest, WithoutAnEventSystemItWarnsAndSetsNothing) {
    // The fixture's load and first step must already have logged this, as the test itself does
    // nothing to cause it.
    EXPECT_TRUE(world.log.Contains(
        "Trying to set pixel drag for adapting to screen dpi, but there is no event system assigned to the script"));
}

TEST_F(UiHelpersTest, SimpleRotateTurnsAQuarterTurnPerSecondAboutItsOwnUp) {
    GameObject& sign = world.Find("/Sign");
    const quat start = sign.transform().localRotation();
    world.StepSeconds(1);
    // However many physics steps that second held, the turn is 90 degrees per second of them.
    const vec3 up = start * vec3(0, 1, 0);
    EXPECT_LT(glm::length(sign.transform().localRotation() * vec3(0, 1, 0) - up), 1e-4f) << "about its own up axis";
    // The inverse of the start times the present rotation is the turn made since then, so the sign
    // may start at a tilt.
    const float turned = glm::degrees(glm::angle(glm::inverse(start) * sign.transform().localRotation()));
    // The tolerance is 2.7 degrees, one and a half times the 1.8 degrees that 0.02 seconds turn at
    // this rate.
    EXPECT_NEAR(turned, 90, 90 * 0.02f * 1.5f);
    EXPECT_EQ(sign.GetComponent<SimpleRotate>()->axis, vec3(0, 1, 0));
}

TEST_F(UiHelpersTest, TheToggleSwitchesBetweenTheTwoPanels) {
    SwitchPanels& switcher = *world.Find("/Canvas/Switch").GetComponent<SwitchPanels>();
    // Called directly first, to check both directions. The click at the end goes through the
    // Toggle instead and so proves that the scene wires it to the switcher.
    switcher.OnToggleClick(false);
    EXPECT_FALSE(world.Find("/Canvas/Menu").activeSelf());
    EXPECT_TRUE(world.Find("/Canvas/Panel").activeSelf());
    switcher.OnToggleClick(true);
    EXPECT_TRUE(world.Find("/Canvas/Menu").activeSelf());
    EXPECT_FALSE(world.Find("/Canvas/Panel").activeSelf());
    world.Find("/Canvas/Switch").GetComponent<Toggle>()->Click();  // on -> off
    EXPECT_FALSE(world.Find("/Canvas/Menu").activeSelf());
    EXPECT_TRUE(world.Find("/Canvas/Panel").activeSelf());
}

TEST_F(UiHelpersTest, MultiRezKeepsTheScreenAwakeAndDrawsAtNineBySixteen) {
    EXPECT_TRUE(Display::neverSleep());
    EXPECT_FLOAT_EQ(world.Find("/Main Camera").GetComponent<Camera>()->aspect, 0.5625f);
}

}  // namespace
}  // namespace sr::test
