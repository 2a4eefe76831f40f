/*
 * Drives the advert facade through a scripted provider and checks what the player would notice:
 * the consent prompt, the wait before the menu, stopped game time and paid rewards. Most tests
 * launch the start-up scene, step the world by hand so that waits can be measured, then send
 * provider events as a real advert would. Results are read from the provider's recorded calls, the
 * stored preferences, the time scale and the log.
 */
#include "ads/AdsManager.h"
#include "ads/AdsTypes.h"
#include "kits/adsdk/AdService.h"
#include "kits/analytics/AnalyticsService.h"
#include "platform/core/Time.h"
#include "platform/device/Application.h"
#include "platform/device/Display.h"
#include "platform/store/Prefs.h"
#include "support/RecordingAnalytics.h"
#include "support/ScriptedAdSdk.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// The start-up scene of a small build (Startup, Menu) with the scripted
// provider installed and a fresh in-memory store.
class AdsManagerTest : public ::testing::Test {
protected:
    // The types, the store and both recording services are in place before any scene loads,
    // because the facade starts working as soon as its scene creates it. Raw pointers are taken
    // before each object is moved into its service, since the unique_ptr is empty afterwards.
    AdsManagerTest() : world(std::filesystem::path(SIRENROW_FIXTURES) / "ads") {
        RegisterAdsTypes(world.types);
        Prefs::Bind(store.get());
        auto scripted = std::make_unique<ScriptedAdSdk>();
        sdk = scripted.get();
        world.world().GetSystem<AdService>().Install(std::move(scripted));
        auto recording = std::make_unique<RecordingAnalytics>();
        analytics = recording.get();
        world.world().GetSystem<AnalyticsService>().Install(std::move(recording));
        world.scenes().LoadBuildList();
    }
    // Prefs holds a pointer to this fixture's store, so it is unbound before the members are
    // destroyed.
    ~AdsManagerTest() override { Prefs::Bind(nullptr); }

    void Launch() { world.scenes().LoadSceneNow("Startup"); }
    std::string Scene() { return world.scenes().GetActiveScene().name; }
    bool PopupShown() { return world.Find("/AdsManager/Consent Popup").activeSelf(); }
    // Valid only while a facade exists, so a test must launch first; Instance() is null otherwise.
    AdsManager& Ads() { return *AdsManager::Instance(); }

    // Declared ahead of the world, so it is destroyed after it.
    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld world;
    // Borrowed from the service that owns it, as is the analytics pointer; neither may be used
    // once the world is gone.
    ScriptedAdSdk* sdk = nullptr;
    RecordingAnalytics* analytics = nullptr;
};

TEST_F(AdsManagerTest, FirstRunShowsThePromptWaitsAndStartsTheProviderWithoutConsent) {
    // Any value but 1 will do here: it lets the check below show that the facade sets the scale
    // itself.
    Time::SetTimeScale(0.5f);
    Launch();
    EXPECT_TRUE(PopupShown());
    EXPECT_EQ(Time::timeScale(), 1) << "creation starts game time";
    EXPECT_TRUE(Display::neverSleep());
    EXPECT_EQ(analytics->events, std::vector<std::string>{"Initialize"});
    world.Step();
    // The whole list is compared, so order counts as well: the consent settings must reach the
    // provider before Initialize.
    std::vector<std::string> start = {"SetUserConsent(false)",      "SetTagForUnderAgeOfConsent(false)",
                                      "SetLogging(true)",           "Initialize",
                                      "SetBannerEventHandler",      "SetInterstitialEventHandler",
                                      "SetRewardedVideoEventHandler"};
    EXPECT_EQ(sdk->calls, start);
    // Far longer than the three seconds after which a run with a stored answer moves on.
    world.StepSeconds(20);
    EXPECT_EQ(Scene(), "Startup") << "an undecided start waits for a button however long it takes";
    EXPECT_TRUE(sdk->Called("SetBannerAlignment(Bottom)"));
    EXPECT_EQ(sdk->calls.back(), "ShowBanner");
    EXPECT_TRUE(world.log.Contains("adverts: facade started"));
    EXPECT_TRUE(world.log.Contains("the player has not answered the consent prompt yet"));
    EXPECT_FALSE(world.log.Contains("refused"));

    Ads().AcceptConsent();
    EXPECT_TRUE(world.log.Contains("adverts: the player gave consent"));
    // The fallback of -1 tells a missing answer apart from a stored refusal, which is 0.
    EXPECT_EQ(Prefs::GetInt("isConsentYes", -1), 1);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(sdk->Called("SetUserConsent(true)")) << "consent reaches the provider only at the next start";
    // The answer starts a wait of about one second: still in Startup after 0.9 s, in the menu by
    // 1.1 s.
    world.StepSeconds(0.9f);
    EXPECT_EQ(Scene(), "Startup");
    world.StepSeconds(0.2f);
    EXPECT_EQ(Scene(), "Menu");
    ASSERT_NE(AdsManager::Instance(), nullptr) << "the facade survives the scene change";
}

TEST_F(AdsManagerTest, LaterRunsSkipThePromptAndGoOnAfterThreeSeconds) {
    struct Case {
        int stored;
        const char* consent;
    };
    for (Case c : {Case{1, "SetUserConsent(true)"}, Case{0, "SetUserConsent(false)"}}) {
        SCOPED_TRACE(c.stored);
        Prefs::SetInt("isConsentYes", c.stored);
        // Cleared so that the front of the list is this launch's first call and not one from the
        // case before.
        sdk->calls.clear();
        Launch();
        EXPECT_FALSE(PopupShown());
        // The two steps bracket the three-second wait: 2.9 s is too early, 3.1 s is enough.
        world.StepSeconds(2.9f);
        EXPECT_EQ(Scene(), "Startup");
        EXPECT_EQ(sdk->calls.front(), c.consent);
        world.StepSeconds(0.2f);
        EXPECT_EQ(Scene(), "Menu");
        // The facade survives the scene change, so it is removed by hand before the next case
        // launches its own.
        world.world().Destroy(&Ads().gameObject());
        world.Step();
    }
}

TEST_F(AdsManagerTest, RejectingStoresZeroAndAlsoGoesOn) {
    Launch();
    world.Step();
    Ads().RejectConsent();
    EXPECT_EQ(Prefs::GetInt("isConsentYes", -1), 0);
    EXPECT_TRUE(world.log.Contains("adverts: the player refused consent"));
    world.StepSeconds(1.1f);
    EXPECT_EQ(Scene(), "Menu");
}

TEST_F(AdsManagerTest, InterstitialStopsGameTimeOnlyWhileShown) {
    Launch();
    world.Step();
    Ads().ShowAdds();
    EXPECT_EQ(Time::timeScale(), 1) << "nothing cached: game time runs on";
    EXPECT_FALSE(sdk->Called("ShowInterstitial"));
    EXPECT_TRUE(world.log.Contains("no interstitial cached"));

    sdk->interstitialReady = true;
    // An advert can end by closing or by failing to show, and either must bring game time back.
    // The text sent along is looked for in the log only as the reason for a failure.
    for (AdEvent end : {AdEvent::Closed, AdEvent::ShowFailed}) {
        Ads().ShowAdds();
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_EQ(sdk->calls.back(), "ShowInterstitial");
        sdk->SendInterstitial(AdEvent::Clicked);
        EXPECT_EQ(Time::timeScale(), 0) << "only the end of the advert restarts game time";
        sdk->SendInterstitial(end, "no fill");
        EXPECT_EQ(Time::timeScale(), 1);
    }
    EXPECT_TRUE(world.log.Contains("interstitial show failed: no fill"));
}

TEST_F(AdsManagerTest, RewardedVideoPaysOncePerVideoShownAndOnlyWhenFinished) {
    Launch();
    world.Step();
    sdk->rewardedReady = true;

    Ads().ShowRewardedAdd("cash", 1000);
    EXPECT_EQ(Time::timeScale(), 0);
    sdk->SendRewarded(AdEvent::Closed);
    EXPECT_EQ(Time::timeScale(), 1);
    // Asks for the key and not the amount, because reading a balance that was never saved would
    // give the starting cash.
    EXPECT_FALSE(Prefs::HasKey("PlayerCash")) << "closed early pays nothing";

    Ads().ShowRewardedAdd("cash", 1000);
    sdk->SendRewarded(AdEvent::ShowFailed, "broken");
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Prefs::HasKey("PlayerCash"));

    Ads().ShowRewardedAdd("cash", 1000);
    sdk->SendRewarded(AdEvent::Finished);
    EXPECT_EQ(Time::timeScale(), 1);
    // The first payment saves the starting cash and the reward together: 500 + 1000 = 1500.
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1500) << "500 starting cash plus the reward";
    sdk->SendRewarded(AdEvent::Finished);
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1500) << "a second finished event for the same video pays nothing";
    // The reward is spent once paid, which is why the repeated event above adds nothing.
    EXPECT_EQ(Ads().Reward, 0);

    Ads().ShowRewardedAdd("cash", 250);
    sdk->SendRewarded(AdEvent::Finished);
    // A new request arms the payment again: 1500 + 250 = 1750.
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1750);
}

TEST_F(AdsManagerTest, RewardedVideoNotReadyKeepsTheRequestButShowsNothing) {
    Launch();
    world.Step();
    Ads().ShowRewardedAdd("cash", 1000);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(sdk->Called("ShowRewardedVideo"));
    EXPECT_EQ(Ads().RewardType, "cash");
    EXPECT_EQ(Ads().Reward, 1000);
    EXPECT_TRUE(world.log.Contains("no rewarded video cached"));
    // Reports whether a video could be shown: false while none is cached, true once one is ready.
    EXPECT_FALSE(Ads().RewardVideo_Quil());
    sdk->rewardedReady = true;
    EXPECT_TRUE(Ads().IsRewardedAd());
    EXPECT_TRUE(Ads().RewardVideo_Quil());
    EXPECT_EQ(Time::timeScale(), 1) << "the control path does not stop game time";
}

TEST_F(AdsManagerTest, InstanceIsEmptyWithoutAFacadeAndPrivacyPolicyOpensTheSetting) {
    // This scene is loaded directly, without passing through the start-up scene that brings the
    // facade.
    world.scenes().LoadSceneNow("Menu");
    EXPECT_EQ(AdsManager::Instance(), nullptr);
    Launch();
    ASSERT_NE(AdsManager::Instance(), nullptr);
    Ads().privacyPolicy();
    EXPECT_EQ(Application::lastOpenedURL(), "https://sirenrow.example/test-privacy");
}

}  // namespace
}  // namespace sr::test
