/*
 * Checks the menu's roster of character cards: who owns what, what a purchase does to the stored
 * cash, what choosing a card starts, and how the entrance and the counting figures run frame by
 * frame. Tests open the Menu scene, switch the roster on, act through the buttons or the card
 * component, and read the outcome from Prefs and from the objects' text, activity, scale and
 * opacity. Cash put in Prefs before the scene opens stands for an earlier save.
 */
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shop/CharacterPopUp.h"
#include "shop/ShopFixture.h"
#include "shop/UnlockCharcter.h"

namespace sr::test {
namespace {

class RosterTest : public ShopFixture {
protected:
    // The step after activation runs one frame, so checks made straight afterwards see an entrance
    // that has only just begun.
    void OpenRoster() {
        w.Find("/Canvas/Roster").SetActive(true);
        w.Step();
    }
    UnlockCharcter& Card(int n) {
        return *w.Find("/Canvas/Roster/" + CardName(n)).GetComponent<UnlockCharcter>();
    }
    static std::string CardName(int n) { return n == 3 ? "Card 3 Same Name" : "Card " + std::to_string(n); }
    bool Choosable(int n) { return w.Find("/Canvas/Roster/" + CardName(n)).GetComponent<Button>()->interactable(); }
    // Builds the path from the bare number, not through CardName, so it serves cards 0 to 2 but
    // not card 3, whose object has a longer name.
    std::string Figure(int card, const char* which) {
        return TextAt("/Canvas/Roster/Card " + std::to_string(card) + "/" + which);
    }
};

TEST_F(RosterTest, AFreeCardNeedsNothingStoredAndOthersShowTheirBuyButton) {
    Open("Menu");
    OpenRoster();
    EXPECT_EQ(TextAt("/Canvas/Roster/Card 1/Name"), "Vince");
    EXPECT_EQ(TextAt("/Canvas/Roster/Card 1/Price"), "300");
    EXPECT_TRUE(Card(0).owned());
    EXPECT_TRUE(Choosable(0));
    EXPECT_FALSE(Prefs::HasKey("Rook"));
    EXPECT_FALSE(Card(1).owned());
    EXPECT_FALSE(Choosable(1));
    EXPECT_TRUE(Active("/Canvas/Roster/Card 1/Buy"));
}

TEST_F(RosterTest, BuyingFromANewPlayersCashAndTooDearACard) {
    Open("Menu");
    OpenRoster();
    w.Find("/Canvas/Roster/Card 1/Buy").GetComponent<Button>()->Click();
    // 200 left after a price of 300 means a new player starts with 500.
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 200);
    EXPECT_EQ(Prefs::GetInt("Vince"), 1);
    EXPECT_FALSE(Active("/Canvas/Roster/Card 1/Buy"));
    EXPECT_TRUE(Choosable(1));

    Card(2).BuyCharacter();
    EXPECT_TRUE(Active("/Canvas/Not Enough Cash"));
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 200);
    EXPECT_FALSE(Prefs::HasKey("Mara"));
    EXPECT_FALSE(Card(2).owned());
}

TEST_F(RosterTest, ThePriceInHandIsAcceptedAndLeavesNothing) {
    // Exactly the price of card 2, the boundary case: a purchase that demanded more than the price
    // would be refused here.
    Prefs::SetInt("PlayerCash", 600);
    Open("Menu");
    OpenRoster();
    Card(2).BuyCharacter();
    EXPECT_TRUE(Card(2).owned());
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 0);
}

TEST_F(RosterTest, TwoCardsOfOneNameShareTheirOwnership) {
    Open("Menu");
    OpenRoster();
    Card(1).BuyCharacter();
    w.Find("/Canvas/Roster").SetActive(false);
    // Loading Menu again builds new cards, so card 3 can only learn of the purchase from what card
    // 1 stored.
    Open("Menu");
    OpenRoster();
    EXPECT_TRUE(Card(3).owned());
    EXPECT_FALSE(Active("/Canvas/Roster/Card 3 Same Name/Buy"));
}

TEST_F(RosterTest, ChoosingStoresTheCharacterShowsAnAdvertAndLoadsTheCity) {
    AddAdverts();
    sdk->interstitialReady = true;
    Open("Menu");
    OpenRoster();
    Card(1).BuyCharacter();
    w.Find("/Canvas/Roster/Card 1").GetComponent<Button>()->Click();
    EXPECT_TRUE(Active("/Canvas/Loading"));
    EXPECT_EQ(Prefs::GetInt("CurrentCharacter"), 1);
    EXPECT_TRUE(sdk->Called("ShowInterstitial"));
    ASSERT_TRUE(w.StepUntil([&] { return w.scenes().GetActiveScene().name == "GamePlay"; }));
}

TEST_F(RosterTest, FiguresCountUpOverFiftyFramesEachAndStopAtTheirValue) {
    Open("Menu");
    OpenRoster();
    EXPECT_EQ(Figure(0, "Health"), "");
    EXPECT_EQ(w.Find("/Canvas/Roster/Card 0").transform().localScale().y, 0);
    EXPECT_LT(w.Find("/Canvas/Roster/Back").GetComponent<Image>()->opacity(), 0.1f);
    // The counts start 1.2 s in: four steps of 0.3 s.
    w.StepSeconds(1.1f);
    EXPECT_EQ(Figure(0, "Health"), "");
    ASSERT_TRUE(w.StepUntil([&] { return !Figure(0, "Health").empty(); }));
    // Starts at 1 because StepUntil stopped on the frame that wrote the first figure. Fifty
    // further steps bring the second card's first figure, hence 51.
    int frames = 1;
    while (Figure(1, "Health").empty() && frames < 100) {
        EXPECT_EQ(Figure(0, "Health"), "0%") << "a value of 0 stays at 0";
        w.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 51) << "fifty frames for the first card, then the second";
    // The second card has had one of its fifty frames, so 49 more finish it; the next 50 are the
    // third card's.
    w.Step(49);
    EXPECT_EQ(Figure(1, "Health"), "60%");
    w.Step(50);
    // stoi reads the leading digits and stops at the percent sign.
    const int shown = std::stoi(Figure(2, "Health"));
    EXPECT_LE(shown, 450) << "fifty draws of at most 9 never reach 900";
    EXPECT_GE(shown, 50);
    EXPECT_LE(std::stoi(Figure(1, "Power")), 450) << "451 is never reached";
    EXPECT_EQ(Figure(0, "Power"), "40%");
    EXPECT_EQ(w.Find("/Canvas/Roster/Card 0").transform().localScale().y, 1);
    EXPECT_EQ(w.Find("/Canvas/Roster/Back").GetComponent<Image>()->opacity(), 1);
}

TEST_F(RosterTest, ReopeningBlanksTheFiguresAndReplaysTheEntrance) {
    Open("Menu");
    OpenRoster();
    w.StepSeconds(4);
    ASSERT_EQ(Figure(0, "Power"), "40%");
    w.Find("/Canvas/Roster").SetActive(false);
    OpenRoster();
    EXPECT_EQ(Figure(0, "Power"), "");
    EXPECT_EQ(w.Find("/Canvas/Roster/Card 2").transform().localScale().y, 0);
    EXPECT_EQ(w.Find("/Canvas/Roster/Card 1/Face").GetComponent<Image>()->opacity(), 0);
}

}  // namespace
}  // namespace sr::test
