/*
 * Opens the shipping menu scene and uses it as a player would, by clicking buttons at their scene
 * paths and pressing the back key. Stored preferences are the main input: tests write them before
 * Open, because the scene takes them up on entry, and read them back after clicks. The layout test
 * measures every button found, so it also covers buttons added to the scene later. The rating
 * tests enter the menu repeatedly, relying on the rate popup and its count outliving each scene.
 */
#include "frontend/Settings.h"
#include "frontend/ShippedFrontEndTest.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// The shipping menu scene, opened on its own as `--scene Menu` does.
class MenuSceneTest : public ShippedFrontEndTest {
protected:
    // The quality level is static and would carry over into later tests once the settings test has
    // set it to 2.
    ~MenuSceneTest() override { QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel); }
    void Open() {
        w.scenes().LoadSceneNow("Menu");
        // Gives the menu's entrance time to finish, so that buttons have their full size before
        // they are measured or clicked.
        w.StepSeconds(2);
    }
    void Back() {
        InputSystem& input = w.world().GetSystem<InputSystem>();
        input.InjectKey("Escape", true);
        w.Step();
        input.InjectKey("Escape", false);
        w.Step();
    }
    std::string TextAt(std::string_view path) { return w.Find(path).GetComponent<Text>()->text; }
};

TEST_F(MenuSceneTest, EverySidePanelShowsItsCampaignProgressAndEveryButtonIsBigEnough) {
    // The stored value counts finished missions from 0: 3 shows as mission 4, and 12 of 12 shows
    // as a complete campaign.
    Prefs::SetInt("levelPolice", 3);
    Prefs::SetInt("levelGangster", 12);
    Open();
    EXPECT_EQ(TextAt("/Canvas/Menu/Police Panel/Progress"), "Mission 4 of 12");
    EXPECT_EQ(TextAt("/Canvas/Menu/Crook Panel/Progress"), "Campaign complete");
    EXPECT_EQ(TextAt("/Canvas/Menu/Top Bar/Cash/Amount"), "500");
    for (Button* b : w.world().FindObjectsOfType<Button>()) {
        Rect r = *RectTransform::ScreenRectOf(b->gameObject());
        // The shorter side decides, so a wide but flat button fails too. The strip kept clear for
        // the banner is everything below y = 110.
        EXPECT_GE(std::min(r.size().x, r.size().y), 120) << b->gameObject().Path();
        EXPECT_GE(r.min.y, 110) << b->gameObject().Path() << " reaches into the banner strip";
    }
}

TEST_F(MenuSceneTest, TheBackKeyOpensTheExitPopupWhoseQuitEndsTheRun) {
    Open();
    Back();
    ASSERT_TRUE(w.Find("/Canvas/Exit Popup").activeSelf());
    // The back key only raises the popup; the quit request must wait for its Yes button.
    EXPECT_FALSE(w.world().quitRequested());
    w.StepSeconds(1);
    Click("/Canvas/Exit Popup/Panel/No Button");
    EXPECT_FALSE(w.Find("/Canvas/Exit Popup").activeSelf());
    Click("/Canvas/Menu/Top Bar/Exit Button");
    w.StepSeconds(1);
    Click("/Canvas/Exit Popup/Panel/Yes Button");
    EXPECT_TRUE(w.world().quitRequested());
}

TEST_F(MenuSceneTest, TheSettingsPanelAppliesTheSoundAndLevelAtOnceAndTheStoredOnesOnEntry) {
    // Written before Open, since the check is that entering the scene applies it.
    Prefs::SetInt("BGSound", 0);
    Open();
    EXPECT_EQ(AudioListener::volume(), 0) << "the stored switch silences the menu before the panel is ever opened";
    Click("/Canvas/Menu/Top Bar/Settings Button");
    w.StepSeconds(1);
    // The switch was stored as off, so one click turns it on and the volume goes from 0 to 1.
    Click("/Canvas/Settings Popup/Panel/Settings Card/Sound");
    EXPECT_EQ(AudioListener::volume(), 1);
    Click("/Canvas/Settings Popup/Panel/Settings Card/High");
    EXPECT_EQ(Prefs::GetInt("QualityLevel"), 2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    Click("/Canvas/Settings Popup/Panel/Done Button");
    // Closing is animated, so the popup stays active for a moment after the click.
    w.StepSeconds(0.5f);
    EXPECT_FALSE(w.Find("/Canvas/Settings Popup").activeSelf());
}

TEST_F(MenuSceneTest, ThePoliceSideIsStoredExactly) {
    // Starts from the other side, so the final check can't pass on a value that was there before.
    // The exact spelling matters because the mode is stored as text.
    Prefs::SetString("Mode", "Crook");
    Open();
    Click("/Canvas/Menu/Police Panel");  // the city opens at the end of the frame (the start-up test follows it there)
    EXPECT_EQ(Prefs::GetString("Mode"), "Police");
}

TEST_F(MenuSceneTest, OneRatePopupLivesAcrossMenuVisits) {
    Open();
    Click("/Canvas/Menu/Rate Button");
    EXPECT_TRUE(w.Find("/Rate Popup/Prompt").activeSelf());
    Click("/Rate Popup/Prompt/Panel/No Button");
    w.scenes().LoadSceneNow("Menu");
    // The scene brings its own copy of the popup while the first one lives on; the step lets the
    // surplus copy go before the count.
    w.Step();
    EXPECT_EQ(w.CountNamed("Rate Popup"), 1);
}

TEST_F(MenuSceneTest, TheFourthAndEighthArrivalAskForARatingUntilThePlayerHasRated) {
    for (int arrival = 1; arrival <= 8; ++arrival) {
        Open();
        const bool asked = w.Find("/Rate Popup/Prompt").activeSelf();
        EXPECT_EQ(asked, arrival == 4 || arrival == 8) << "arrival " << arrival;
        // Closes the prompt, which survives the scene change and would otherwise still be active
        // at the next arrival.
        if (asked) Click("/Rate Popup/Prompt/Panel/No Button");
    }
    Prefs::SetInt("isRated", 1);
    // Runs up to 12, the next multiple of four, where the prompt would be due if the rating were
    // ignored.
    for (int arrival = 9; arrival <= 12; ++arrival) {
        Open();
        EXPECT_FALSE(w.Find("/Rate Popup/Prompt").activeSelf()) << "arrival " << arrival;
    }
}

}  // namespace
}  // namespace sr::test
