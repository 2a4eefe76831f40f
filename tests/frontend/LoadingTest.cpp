/*
 * Steps small fixture scenes through the loading screen: its percentage text, the delay before a
 * load starts, the change to the new scene, and the splash timer. The fixture registers the UI,
 * ads and front-end component types before it reads the build list, and each scene test then opens
 * a scene by name and advances the world in frames. A finished load destroys the screen together
 * with its scene, so tests that step across that moment look at the screen through a Ref instead
 * of the plain reference.
 */
#include "ads/AdsTypes.h"
#include "frontend/FrontendTypes.h"
#include "frontend/Loading.h"
#include "kits/adsdk/AdService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

TEST(LoadingCounterText, ShowsTheShortFloatFormCutToFourCharacters) {
    struct Case {
        float progress;
        const char* text;
    };
    // The expected text is progress times 100, cut to four characters, with " %" added: 0.3333333
    // gives 33.33333, cut to "33.3", and 0.123456 gives 12.3456, cut to "12.3". Whole numbers
    // carry no decimal point, and 100 fits within the four.
    for (Case c : {Case{0, "0 %"}, Case{0.9f, "90 %"}, Case{0.45f, "45 %"}, Case{0.3333333f, "33.3 %"},
                   Case{1, "100 %"}, Case{0.455f, "45.5 %"}, Case{0.05f, "5 %"}, Case{0.123456f, "12.3 %"}}) {
        EXPECT_EQ(Loading::CounterText(c.progress), c.text) << c.progress;
    }
}

class LoadingTest : public ::testing::Test {
protected:
    LoadingTest() : world(std::filesystem::path(SIRENROW_FIXTURES) / "frontend") {
        RegisterUiTypes(world.types);
        RegisterAdsTypes(world.types);
        RegisterFrontendTypes(world.types);
        world.scenes().LoadBuildList();
    }
    std::string Scene() { return world.scenes().GetActiveScene().name; }
    // The reference belongs to the scene now loaded, so it has to be fetched again after each
    // scene load.
    Loading& Screen() { return *world.Find("/Canvas/Loading Screen").GetComponent<Loading>(); }

    TestWorld world;
};

TEST_F(LoadingTest, ActivatingResetsTheDisplayAndADelayOfZeroStartsOnTheNextStep) {
    world.scenes().LoadSceneNow("Menu");
    Loading& screen = Screen();
    screen.LoadLevel("GamePlay", 0);
    EXPECT_TRUE(screen.gameObject().activeSelf());
    EXPECT_EQ(screen.loadingBar->fillAmount(), 0);
    EXPECT_EQ(screen.LoadingCounter->text, "0 %");
    EXPECT_EQ(screen.a, nullptr) << "the load never starts inside the call";
    // The small fixture scene can finish loading within the next step and
    // take the screen with the old scene: read it through a Ref.
    Ref<Loading> alive(&screen);
    world.Step();
    // Either outcome of the step is accepted: a load in progress, or a screen already gone because
    // GamePlay has replaced it. A null load in any other scene fails the next check.
    std::shared_ptr<AsyncOperation> load = alive ? alive->a : nullptr;
    ASSERT_TRUE(load || Scene() == "GamePlay") << "the load starts on the next step";
    world.StepUntil([&] { return Scene() == "GamePlay"; });
    EXPECT_EQ(Scene(), "GamePlay");
    EXPECT_TRUE(!load || load->isDone());
}

TEST_F(LoadingTest, BothVariantsLoadAfterTheirDelayWithoutAFacade) {
    // The false case loads build position 2, which the fixture's build list has to keep for
    // GamePlay.
    struct Case {
        bool byName;
    };
    for (Case c : {Case{true}, Case{false}}) {
        SCOPED_TRACE(c.byName ? "by name" : "by build position");
        world.scenes().LoadSceneNow("Menu");
        Loading& screen = Screen();
        if (c.byName)
            screen.LoadLevel("GamePlay", 1.0f);
        else
            screen.LoadLevel(2, 1.0f);
        // Stops 0.1 s short of the one-second delay, where no load may exist yet. The loop below
        // then allows up to 0.2 s more, enough to pass the one-second mark.
        world.StepSeconds(0.9f);
        EXPECT_EQ(screen.a, nullptr);
        // A small scene can finish loading, and take the screen with the old
        // scene, within these frames on a slow machine: read it through a Ref.
        Ref<Loading> alive(&screen);
        bool started = false;
        for (float t = 0; t < 0.2f && !started; t += TestWorld::kFrame) {
            world.Step();
            // A dead Ref counts as started, since the screen only goes away with its scene once
            // the load is through.
            started = !alive || alive->a != nullptr;
        }
        ASSERT_TRUE(started) << "the load starts once the delay is over";
        world.StepUntil([&] { return Scene() == "GamePlay"; });
        EXPECT_EQ(Scene(), "GamePlay");
    }
}

TEST_F(LoadingTest, ProgressShowsAsItIsReportedAndAnUnsetDisplayIsSkipped) {
    world.scenes().LoadSceneNow("Menu");
    Loading& screen = Screen();
    screen.gameObject().SetActive(true);
    // A hand-made operation lets the test set progress and completion itself, with no real scene
    // load whose timing could vary. Both screens share it.
    auto load = std::make_shared<AsyncOperation>();
    load->SetProgress(0.9f);
    screen.a = load;
    Loading& bare = *world.Find("/Canvas/Bare Loading Screen").GetComponent<Loading>();
    bare.a = load;
    world.Step();
    EXPECT_FLOAT_EQ(screen.loadingBar->fillAmount(), 0.9f) << "the 0.9 mark shows unchanged";
    EXPECT_EQ(screen.LoadingCounter->text, "90 %");
    load->Finish();
    world.Step();
    EXPECT_EQ(world.world().FindByPath("/Canvas/Loading Screen"), nullptr) << "a finished load removes the screen";
    EXPECT_EQ(world.world().FindByPath("/Canvas/Bare Loading Screen"), nullptr)
        << "without bar and counter the end-of-load check still runs";
}

TEST_F(LoadingTest, TheSplashLoaderOpensTheMenuThreeSecondsAfterItsSceneStarts) {
    world.scenes().LoadSceneNow("Splash");
    // 2.95 s and then 3.05 s bracket the three-second mark.
    world.StepSeconds(2.95f);
    EXPECT_EQ(Scene(), "Splash");
    world.StepSeconds(0.1f);
    EXPECT_EQ(Scene(), "Menu");
}

}  // namespace
}  // namespace sr::test
