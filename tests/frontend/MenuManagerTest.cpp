/*
 * Checks the menu against an in-memory preference store, an analytics service that records its
 * events and an advert service driven by the test. The fixture installs all three before the Menu
 * scene loads, so the menu finds them from its first frame. Button handlers are called directly on
 * the component, and the results are read from the stored preferences, the recorded calls and the
 * cash label after a step.
 */
#include "ads/AdsManager.h"
#include "ads/AdsTypes.h"
#include "frontend/FrontendTypes.h"
#include "frontend/MenuManager.h"
#include "kits/adsdk/AdService.h"
#include "kits/analytics/AnalyticsService.h"
#include "platform/core/Time.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "support/RecordingAnalytics.h"
#include "support/ScriptedAdSdk.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class MenuManagerTest : public ::testing::Test {
protected:
    MenuManagerTest() : world(std::filesystem::path(SIRENROW_FIXTURES) / "frontend") {
        RegisterUiTypes(world.types);
        RegisterAdsTypes(world.types);
        RegisterFrontendTypes(world.types);
        // Prefs is reached through static calls, so it has to point at this test's store before
        // the scene's components read from it.
        Prefs::Bind(store.get());
        auto recording = std::make_unique<RecordingAnalytics>();
        // The raw pointer is taken before ownership moves into the service; it stays useful only
        // while that service keeps the object.
        analytics = recording.get();
        world.world().GetSystem<AnalyticsService>().Install(std::move(recording));
        auto scripted = std::make_unique<ScriptedAdSdk>();
        sdk = scripted.get();
        world.world().GetSystem<AdService>().Install(std::move(scripted));
        world.scenes().LoadBuildList();
        world.scenes().LoadSceneNow("Menu");
    }
    // The store dies with the fixture, so the static binding is cleared first and no later test
    // can reach a destroyed store.
    ~MenuManagerTest() override { Prefs::Bind(nullptr); }
    MenuManager& Menu() { return *world.Find("/Canvas/Menu").GetComponent<MenuManager>(); }
    const std::string& Cash() { return world.Find("/Canvas/Menu/Cash").GetComponent<Text>()->text; }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld world;
    RecordingAnalytics* analytics = nullptr;
    ScriptedAdSdk* sdk = nullptr;
};

TEST_F(MenuManagerTest, ShowsTheStoredCashEveryFrameAndTellsAnalyticsOnEntry) {
    world.Step();
    EXPECT_EQ(Cash(), "500") << "a new player starts with 500";
    EXPECT_EQ(analytics->events, std::vector<std::string>{"design Menu"});
    // Written behind the menu's back: the label changes on the next step because it is read from
    // the store again, not kept from the start.
    Prefs::SetInt("PlayerCash", 123456);
    world.Step();
    EXPECT_EQ(Cash(), "123456");
}

TEST_F(MenuManagerTest, RewardedAdsWithoutAFacadeOnlySendsItsEvent) {
    world.Step();
    Menu().RewardedAds();
    EXPECT_EQ(analytics->events.back(), "progression 1 RewardedVideo");
    EXPECT_FALSE(sdk->Called("ShowRewardedVideo"));
}

TEST_F(MenuManagerTest, RewardedAdsAsksTheFacadeForAThousandCash) {
    // This scene has no AdsManager of its own, which the previous test relies on; here one is
    // added and given a frame to start.
    GameObject& holder = world.world().CreateGameObject("AdsManager");
    holder.AddComponent<AdsManager>();
    world.Step();
    sdk->rewardedReady = true;
    Menu().RewardedAds();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(sdk->calls.back(), "ShowRewardedVideo");
    // The reward hangs on the Finished event, not on the show call; after one more step the 500 at
    // the start plus 1000 read as 1500.
    sdk->SendRewarded(AdEvent::Finished);
    world.Step();
    EXPECT_EQ(Cash(), "1500");
}

TEST_F(MenuManagerTest, SelectModeStoresTheSideAsGiven) {
    for (const char* mode : {"Police", "Crook"}) {
        Menu().SelectMode(mode);
        EXPECT_EQ(Prefs::GetString("Mode"), mode);
    }
}

}  // namespace
}  // namespace sr::test
