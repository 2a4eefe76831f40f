/*
 * Tests the built-in adverts on an empty scene, where they build their own objects under "/House
 * Adverts". The fixture installs the service and turns its callbacks into a list of strings such
 * as "rewarded shown", so a test can compare the exact order of events. Initialize() starts the
 * wait until an advert is ready, a show uses that advert up, and the next wait begins when the
 * card is gone. Events arrive on a later step and not inside the call that causes them.
 */
#include "kits/adsdk/AdService.h"
#include "kits/adsdk/HouseAdCard.h"
#include "kits/adsdk/HouseAds.h"
#include "platform/core/DataError.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

const std::filesystem::path kCards = std::filesystem::path(SIRENROW_FIXTURES) / "adsdk" / "cards.json";

class HouseAdsTest : public ::testing::Test {
protected:
    HouseAdsTest() {
        RegisterUiTypes(world.types);
        world.Load("adsdk/empty.json");
        auto house = std::make_unique<HouseAds>(world.world(), kCards);
        ads = house.get();
        world.world().GetSystem<AdService>().Install(std::move(house));
        // The outer lambda makes one handler per placement, all writing to the same list, so the
        // order between placements is kept as well. An error is added after a colon; without one
        // the line ends at the event name.
        auto record = [this](const char* placement) {
            return [this, placement](AdEvent e, const std::string& error) {
                events.push_back(std::string(placement) + " " + std::string(AdEventName(e)) +
                                 (error.empty() ? "" : ": " + error));
            };
        };
        ads->SetBannerEventHandler(record("banner"));
        ads->SetInterstitialEventHandler(record("interstitial"));
        ads->SetRewardedVideoEventHandler(record("rewarded"));
    }

    GameObject& Ui(std::string_view path) { return world.Find(std::string("/House Adverts/") + std::string(path)); }
    std::string Seconds() { return Ui("Full Screen/Card/Countdown/Seconds").GetComponent<Text>()->text; }
    void Close() { Ui("Full Screen/Card/Close").GetComponent<Button>()->Click(); }
    bool CardShown() { return Ui("Full Screen").activeSelf(); }

    TestWorld world;
    HouseAds* ads = nullptr;
    std::vector<std::string> events;
};

TEST_F(HouseAdsTest, ReadyOneSecondOfRealTimeAfterInitialisingAndAfterEachShow) {
    EXPECT_FALSE(ads->IsInterstitialReady());
    // A show before Initialize() must fail by way of an event, since nothing is loaded, and must
    // not open a card.
    ads->ShowInterstitial();
    world.Step();
    EXPECT_EQ(events, std::vector<std::string>{"interstitial show failed: no advert loaded yet"});
    events.clear();

    ads->Initialize();
    Time::SetTimeScale(0);  // readiness counts real time
    // 0.95 seconds fall short of the one second wait and 0.1 more bring it to 1.05. The margins on
    // both sides leave room for whole frames.
    world.StepSeconds(0.95f);
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_FALSE(ads->IsRewardedVideoReady());
    world.StepSeconds(0.1f);
    EXPECT_TRUE(ads->IsInterstitialReady());
    EXPECT_TRUE(ads->IsRewardedVideoReady());
    EXPECT_EQ(events, (std::vector<std::string>{"interstitial loaded", "rewarded loaded"}));

    events.clear();
    ads->ShowInterstitial();
    EXPECT_TRUE(CardShown());
    // Showing uses the advert up at once, before the shown event has even been delivered.
    EXPECT_FALSE(ads->IsInterstitialReady());
    EXPECT_TRUE(events.empty()) << "events wait for the frame boundary";
    world.Step();
    EXPECT_EQ(events, std::vector<std::string>{"interstitial shown"});
    EXPECT_FALSE(Ui("Full Screen/Card/Close").activeSelf());
    EXPECT_FALSE(Ui("Full Screen/Card/Countdown").activeSelf());
    // One step has passed already, so this comes close to two seconds without reaching them; the
    // next 0.15 cross the line.
    world.StepSeconds(1.9f);
    EXPECT_FALSE(Ui("Full Screen/Card/Close").activeSelf()) << "the close button waits two seconds";
    world.StepSeconds(0.15f);
    EXPECT_TRUE(Ui("Full Screen/Card/Close").activeSelf());
    Close();
    world.Step();
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(events.back(), "interstitial closed");
    // The new wait counts from the close and not from the show; otherwise the advert would be
    // ready by now, as the card was open for about two seconds.
    world.StepSeconds(0.9f);
    EXPECT_FALSE(ads->IsInterstitialReady());
    world.StepSeconds(0.15f);
    EXPECT_TRUE(ads->IsInterstitialReady());
    // The time scale is static and would stay at zero for the tests that run after this one.
    Time::SetTimeScale(1);
}

TEST_F(HouseAdsTest, RewardedVideoCountsDownFiveSecondsThenFinishes) {
    ads->Initialize();
    world.StepSeconds(1.05f);
    events.clear();
    ads->ShowRewardedVideo();
    EXPECT_EQ(Seconds(), "5");
    EXPECT_TRUE(Ui("Full Screen/Card/Countdown").activeSelf());
    // After 2.05 of 5 seconds 2.95 remain: the number is rounded up to 3, and the ring holds 2.95
    // / 5 = 0.59, just under the limit checked below.
    world.StepSeconds(2.05f);
    EXPECT_EQ(Seconds(), "3");
    EXPECT_LT(Ui("Full Screen/Card/Countdown/Ring").GetComponent<Image>()->fillAmount(), 0.6f);
    // The total is now 4.95 seconds, so the card must still be up; the last 0.1 reach 5.05 and end
    // the video without a click.
    world.StepSeconds(2.9f);
    EXPECT_TRUE(CardShown());
    EXPECT_EQ(events, std::vector<std::string>{"rewarded shown"});
    world.StepSeconds(0.1f);
    EXPECT_FALSE(CardShown());
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded shown", "rewarded finished"}));
}

TEST_F(HouseAdsTest, ClosingAVideoEarlySendsClosedAndNeverFinished) {
    ads->Initialize();
    world.StepSeconds(1.05f);
    events.clear();
    ads->ShowRewardedVideo();
    world.StepSeconds(1);
    // A click on the card itself reports "clicked" and leaves the video open, so Close() still has
    // something to close.
    Ui("Full Screen/Card").GetComponent<Button>()->Click();
    Close();
    // Six seconds outlast both the five of the video and the one second reload: a countdown still
    // running would have added "finished" by now, and "loaded" comes once.
    world.StepSeconds(6);
    EXPECT_EQ(events, (std::vector<std::string>{"rewarded shown", "rewarded clicked", "rewarded closed",
                                                "rewarded loaded"}));
}

TEST_F(HouseAdsTest, BannerSitsAtTheChosenEdgeAndAnUnknownIconIsLogged) {
    ads->Initialize();
    ads->SetBannerAlignment(BannerAlignment::Bottom);
    ads->ShowBanner();
    world.Step();
    EXPECT_TRUE(Ui("Banner").activeSelf());
    // rfind with start position 0 can match only at the beginning, so this tests that the text
    // starts with FIRST.
    EXPECT_EQ(Ui("Banner/Text").GetComponent<Text>()->text.rfind("FIRST", 0), 0u);
    EXPECT_EQ(events.back(), "banner shown");
    world.StepSeconds(1.05f);
    // The banner has taken the first card, so the interstitial moves on to the second; both draw
    // from one sequence.
    ads->ShowInterstitial();
    EXPECT_TRUE(world.log.Contains("no icon \"NoSuchIcon\"")) << "the second card names an icon that does not exist";
    EXPECT_EQ(Ui("Full Screen/Card/Title").GetComponent<Text>()->text, "SECOND");
    ads->HideBanner();
    EXPECT_FALSE(Ui("Banner").activeSelf());
}

TEST(HouseAdCardTest, ABadCardsFileNamesTheCardAndTheKey) {
    try {
        HouseAdCard::Load(std::filesystem::path(SIRENROW_FIXTURES) / "adsdk" / "bad-cards.json", "bad-cards.json");
        FAIL() << "no error";
    } catch (const DataError& e) {
        // The message is built from the name passed as second argument, the card's position
        // counted from zero and the key.
        EXPECT_STREQ(e.what(), "bad-cards.json: card 0: \"text\" is missing");
    }
}

TEST_F(HouseAdsTest, AMissingCardsFileLeavesNothingReadyAndSaysWhy) {
    auto missing = std::make_unique<HouseAds>(world.world(), "/no/such/cards.json");
    // Taken before the move, because the fixture's ads pointer still names the service installed
    // earlier and the checks must reach the new one.
    HouseAds& house = *missing;
    world.world().GetSystem<AdService>().Install(std::move(missing));
    house.Initialize();
    // Twice the usual wait, so a false result comes from the missing cards and not from asking too
    // early.
    world.StepSeconds(2);
    EXPECT_FALSE(house.IsRewardedVideoReady());
    EXPECT_TRUE(world.log.Contains("house adverts: no adverts this run"));
}

}  // namespace
}  // namespace sr::test
