/*
 * Checks the menu's staged entrance and what its buttons and the back key open. PopupsFixture has
 * already loaded the scene and stepped it once, so each test begins one frame into the entrance.
 * The entrance tests sample panel heights, picture opacity and the top bar's position at chosen
 * times; the others call the button handlers or inject a key and look at which popup is active.
 * Adverts come into play only where a test calls AddFacade.
 */
#include "frontend/MainMenuButton.h"
#include "frontend/MenuPopUp.h"
#include "frontend/RateUS_Popup.h"
#include "frontend/PopupsFixture.h"
#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace sr::test {
namespace {

class MenuIntroTest : public PopupsFixture {
protected:
    float Height(const char* name) { return world.Find(std::string("/Canvas/Menu/") + name).transform().localScale().y; }
    float TopBarY() { return world.Find("/Canvas/Menu/Top Bar").GetComponent<RectTransform>()->anchoredPosition.y; }
    float Opacity(const char* path) { return world.Find(path).GetComponent<Image>()->opacity(); }
    MainMenuButton& Buttons() { return *world.Find("/Canvas/Menu").GetComponent<MainMenuButton>(); }
    bool AnimatorOn() { return world.Find("/Canvas/Menu").GetComponent<Animator>()->enabled(); }
    // Holds the key for one frame and releases it for the next, so that a second call is a new
    // press and not one long hold.
    void Back() {
        InputSystem& input = world.world().GetSystem<InputSystem>();
        input.InjectKey("Escape", true);
        world.Step();
        input.InjectKey("Escape", false);
        world.Step();
    }
};

TEST_F(MenuIntroTest, EverythingCollapsesAtOnceThenArrivesInItsStagedOrder) {
    // One frame in: collapsed (the backdrop one frame into its fade), the
    // top bar 300 below where it rests.
    EXPECT_NEAR(Opacity("/Canvas/Menu/Backdrop"), TestWorld::kFrame / 0.5f, 1e-4f);
    EXPECT_EQ(Opacity("/Canvas/Menu/Police Panel/Picture"), 0);
    for (const char* name : {"Police Panel", "Crook Panel", "Hero Panel", "Policy", "More", "Rate"})
        EXPECT_EQ(Height(name), 0) << name;
    EXPECT_EQ(world.Find("/Canvas/Menu/Crook Panel").transform().localScale().x, 1) << "only the height";
    // The bar rests at -60, and 300 below that is -360.
    EXPECT_NEAR(TopBarY(), -360, 0.01f);
    EXPECT_FALSE(AnimatorOn());

    world.StepSeconds(0.45f);  // past step 2's start at 0.3 s, before the rate button's at 0.8 s
    EXPECT_GT(Height("Police Panel"), 0);
    EXPECT_EQ(Height("Rate"), 0);
    EXPECT_GT(TopBarY(), -360);

    // About 1.95 s in, every stage has ended: heights and opacities are back at 1, the bar is at
    // -60 and the Animator, off during the entrance, is on again.
    world.StepSeconds(1.5f);
    for (const char* name : {"Police Panel", "Crook Panel", "Hero Panel", "Policy", "More", "Rate"})
        EXPECT_NEAR(Height(name), 1, 1e-4f) << name;
    EXPECT_NEAR(TopBarY(), -60, 0.01f);
    EXPECT_NEAR(Opacity("/Canvas/Menu/Backdrop"), 1, 1e-4f);
    EXPECT_NEAR(Opacity("/Canvas/Menu/Crook Panel/Picture"), 1, 1e-4f);
    EXPECT_TRUE(AnimatorOn());
}

TEST_F(MenuIntroTest, TheOutBackGrowOvershootsOnTheWay) {
    // Keeps the maximum over 60 frames because the peak falls between the start and the end. An
    // ease without overshoot would never rise above its final height of 1, so a peak over 1.05
    // tells the two apart.
    float tallest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world.Step();
        tallest = std::max(tallest, Height("Police Panel"));
    }
    EXPECT_GT(tallest, 1.05f);
}

TEST_F(MenuIntroTest, ReEnablingReplaysFromTheCollapsedStateEvenHalfWayThrough) {
    GameObject& menu = world.Find("/Canvas/Menu");
    for (float shownFor : {2.0f, 0.35f, 0.05f}) {
        world.StepSeconds(shownFor);
        // One step while hidden and one after showing bring the menu to the same point as a first
        // start, one frame in, so the same collapsed values are expected as there.
        menu.SetActive(false);
        world.Step();
        menu.SetActive(true);
        world.Step();
        EXPECT_NEAR(TopBarY(), -360, 0.01f) << "after " << shownFor << " s";
        EXPECT_EQ(Height("Police Panel"), 0);
        EXPECT_EQ(Opacity("/Canvas/Menu/Crook Panel/Picture"), 0);
        EXPECT_NEAR(Opacity("/Canvas/Menu/Backdrop"), TestWorld::kFrame / 0.5f, 1e-4f);
        world.StepSeconds(1.5f);
        // The resting place has to survive the replay: if the 300 offset were taken from an
        // already lowered bar, it would settle at -360 instead of -60.
        EXPECT_NEAR(TopBarY(), -60, 0.01f) << "back where it stood, after " << shownFor << " s";
        EXPECT_NEAR(Height("Rate"), 1, 1e-4f);
    }
}

TEST_F(MenuIntroTest, TheExitPopupAsksForAnInterstitialOnEveryOpening) {
    AddFacade();
    // The scripted SDK has to report an advert as ready before the first click. The count below
    // covers all calls since the start, so it equals the number of openings.
    sdk->interstitialReady = true;
    for (int opening = 1; opening <= 3; ++opening) {
        Buttons().OnClickExit();
        EXPECT_TRUE(Shown("/Canvas/Exit"));
        EXPECT_EQ(Interstitials(), opening);
        // Hidden by hand, so that the next round's Shown check proves a new opening and not a
        // leftover one.
        world.Find("/Canvas/Exit").SetActive(false);
    }
}

TEST_F(MenuIntroTest, WithoutAFacadeThePopupsStillOpen) {
    // The SDK is installed but no AdsManager exists, so the handlers have to open their popups
    // without one. Nothing is closed in between: all five end up active together and no
    // interstitial is asked for.
    Buttons().OnClickExit();
    Buttons().OnClickMoreGames();
    Buttons().OnClickPrivcyPolicy();
    Buttons().OnclickFacebook();
    Buttons().OnClickbtnFreeCash();
    for (const char* path : {"/Canvas/Exit", "/Canvas/More Games", "/Canvas/Privacy", "/Canvas/Social", "/Canvas/Free Cash"})
        EXPECT_TRUE(Shown(path)) << path;
    EXPECT_EQ(Interstitials(), 0);
}

TEST_F(MenuIntroTest, TheRateButtonShowsThePromptWhateverIsRatedHolds) {
    // This flag ends the counted prompt made through CheckRateUS, but a player who presses the
    // button still gets it.
    Prefs::SetInt("isRated", 1);
    Buttons().OnClickRateus();
    EXPECT_TRUE(Shown("/Rate Service/Prompt"));
}

TEST_F(MenuIntroTest, TheBackKeyOpensTheExitPopupAndClosesItNeverQuitting) {
    Back();
    EXPECT_TRUE(Shown("/Canvas/Exit"));
    EXPECT_FALSE(world.world().quitRequested());
    Back();
    EXPECT_FALSE(Shown("/Canvas/Exit"));
    EXPECT_FALSE(world.world().quitRequested());
}

TEST_F(MenuIntroTest, TheBackKeyClosesAnOpenPopupBeforeOfferingToLeave) {
    Buttons().OnClickPrivcyPolicy();
    // One press does one thing: closing Privacy must not also raise the exit popup. Only the
    // second press, with nothing open, does that.
    Back();
    EXPECT_FALSE(Shown("/Canvas/Privacy"));
    EXPECT_FALSE(Shown("/Canvas/Exit"));
    Back();
    EXPECT_TRUE(Shown("/Canvas/Exit"));
}

}  // namespace
}  // namespace sr::test
