/*
 * Follows the free cash popup through its three faces: Ask, then Coming when a video is requested,
 * or None when there is no advert service. The reward is paid by the advert's Finished event and
 * not by the button, so the first test checks the stored cash on both sides of that event.
 */
#include "shop/FreeCash.h"
#include "shop/ShopFixture.h"

namespace sr::test {
namespace {

class FreeCashTest : public ShopFixture {
protected:
    FreeCash& Offer() { return *w.Find("/Canvas/Free Cash").GetComponent<FreeCash>(); }
    void OpenOffer() {
        w.Find("/Canvas/Free Cash").SetActive(true);
        w.Step();
    }
};

TEST_F(FreeCashTest, AWatchedVideoPaysTheRewardAndReopeningAsksAgain) {
    AddAdverts();
    Open("Menu");
    sdk->rewardedReady = true;
    OpenOffer();
    EXPECT_TRUE(Active("/Canvas/Free Cash/Ask"));
    EXPECT_FALSE(Active("/Canvas/Free Cash/Coming"));
    Offer().btnViewAdd();
    EXPECT_FALSE(Active("/Canvas/Free Cash/Ask"));
    EXPECT_TRUE(Active("/Canvas/Free Cash/Coming"));
    EXPECT_EQ(TextAt("/Canvas/Free Cash/Coming/Amount"), "500");
    EXPECT_EQ(sdk->calls.back(), "ShowRewardedVideo");
    // A missing key still means a new player's 500, which is why the reward of 500 brings the
    // stored cash to 1000 below.
    EXPECT_FALSE(Prefs::HasKey("PlayerCash")) << "nothing is paid before the video ends";
    sdk->SendRewarded(AdEvent::Finished);
    w.Step();
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1000);

    Offer().btnClosePopup();
    EXPECT_FALSE(Active("/Canvas/Free Cash"));
    OpenOffer();
    EXPECT_TRUE(Active("/Canvas/Free Cash/Ask"));
    EXPECT_FALSE(Active("/Canvas/Free Cash/Coming"));
}

TEST_F(FreeCashTest, WithoutTheAdvertServiceTheOfferSaysSoAndAsksForNothing) {
    // AddAdverts is left out here, and that alone sets this case apart from the test above.
    Open("Menu");
    OpenOffer();
    Offer().btnViewAdd();
    EXPECT_TRUE(Active("/Canvas/Free Cash/None"));
    EXPECT_FALSE(Active("/Canvas/Free Cash/Coming"));
    EXPECT_FALSE(Active("/Canvas/Free Cash/Ask"));
    EXPECT_FALSE(sdk->Called("ShowRewardedVideo"));
}

}  // namespace
}  // namespace sr::test
