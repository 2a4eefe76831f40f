/*
 * Plays a first run through the shipping scenes: the consent popup, the bundle screen, the menu
 * with its rewarded video, then a roster card that opens the city. It is one long chain in a
 * single world, where each click needs the scene left by the one before, so scene changes are
 * asserted before going on.
 */
#include "ads/AdsManager.h"
#include "frontend/ShippedFrontEndTest.h"
#include "mission/PlayerVehicle.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// The shipping start-up and menu scenes with the shipping house adverts,
// played through their buttons.
class StartupSceneTest : public ShippedFrontEndTest {
protected:
    // The base constructor has already loaded the build list, so its first entry can be opened
    // here.
    StartupSceneTest() { w.scenes().LoadSceneNow(w.scenes().buildList().front().name); }
    std::string Scene() { return w.scenes().GetActiveScene().name; }
};

TEST_F(StartupSceneTest, FirstRunAsksThenTheMenuPaysForAWatchedVideoAndOpensTheCity) {
    GameObject& popup = w.Find("/AdsManager/Consent Popup");
    EXPECT_TRUE(popup.activeSelf());
    for (Button* b : w.world().FindObjectsOfType<Button>()) {
        Rect r = *RectTransform::ScreenRectOf(b->gameObject());
        EXPECT_GE(r.size().x, 120) << b->gameObject().Path();
        EXPECT_GE(r.size().y, 120) << b->gameObject().Path();
    }
    // Five seconds without an answer must not leave the scene, because the popup holds the
    // start-up.
    w.StepSeconds(5);
    EXPECT_EQ(Scene(), "Startup");
    Click("/AdsManager/Consent Popup/Panel/Accept Button");
    w.StepSeconds(1.1f);
    ASSERT_EQ(Scene(), "Bundles");
    ASSERT_TRUE(w.StepUntil([&] { return w.Find("/Canvas/Bundle Screen/Panel/Continue Button").activeSelf(); }));
    Click("/Canvas/Bundle Screen/Panel/Continue Button");
    w.Step();
    ASSERT_EQ(Scene(), "Menu");
    EXPECT_EQ(w.Find("/Canvas/Menu/Top Bar/Cash/Amount").GetComponent<Text>()->text, "500");

    Click("/Canvas/Menu/Hero Panel");
    EXPECT_EQ(Time::timeScale(), 0);
    // The steps go on while game time is stopped: 4.9 seconds in, the video still plays, and at
    // 5.1 it has ended and raised the cash from 500 to 1500.
    w.StepSeconds(4.9f);
    EXPECT_EQ(Time::timeScale(), 0) << "game time stands still while the video plays";
    w.StepSeconds(0.2f);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(w.Find("/Canvas/Menu/Top Bar/Cash/Amount").GetComponent<Text>()->text, "1500");

    Click("/Canvas/Menu/Crook Panel");
    w.Step();
    EXPECT_EQ(Prefs::GetString("Mode"), "Crook");
    ASSERT_TRUE(w.Find("/Canvas/Crook Roster").activeInHierarchy()) << "the side's roster comes first";
    Click("/Canvas/Crook Roster/Card 0");
    ASSERT_TRUE(w.StepUntil([&] { return Scene() == "GamePlay"; }, std::chrono::seconds(60)));
    w.Step();
    EXPECT_TRUE(w.Find("/GameController").GetComponent<PlayerVehicle>()->Player->activeSelf());
}

}  // namespace
}  // namespace sr::test
