/*
 * Plays the shipped Menu scene through its own buttons and follows a purchase into the city. The
 * constructor leaves the menu open after its first frame, so a test may click at once. Cash, mode
 * and the chosen character pass through Prefs, and the city reads the choice when it loads. The
 * last test therefore carries the rosters' numbers across the change of scene and compares them
 * with the fighters there.
 */
#include "app/AllTypes.h"
#include "kits/shooter/CharacterHealth.h"
#include "mission/PlayerVehicle.h"
#include "platform/device/DeviceClock.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/CharacterPopUp.h"
#include "shop/ChestByTime.h"
#include "shop/UnlockCharcter.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// The shipped menu's economy: the chest and free cash in the top bar, the
// side panels opening each side's roster, and a character bought there
// playing in the city with the health and power its card shows.
class MenuEconomyTest : public ::testing::Test {
protected:
    MenuEconomyTest() : w(SIRENROW_ASSETS) {
        RegisterAllTypes(w.types);
        Prefs::Bind(store.get());
        // Freezes the clock at the present moment, so no time passes between the chest's first
        // look and the checks. The destructor's Reset undoes it for later tests.
        DeviceClock::SetUtcNow(DeviceClock::UtcNowTicks());
        w.scenes().LoadBuildList();
        w.scenes().LoadSceneNow("Menu");
        w.Step();
    }
    ~MenuEconomyTest() override {
        Prefs::Bind(nullptr);
        DeviceClock::Reset();
    }
    // Does not check that the button is showing; where that matters, a test asks Active first.
    void Click(std::string_view path) { w.Find(path).GetComponent<Button>()->Click(); }
    bool Active(std::string_view path) { return w.Find(path).activeInHierarchy(); }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
};

TEST_F(MenuEconomyTest, TheTopBarHoldsALockedChestAndTheFreeCashOffer) {
    auto* chest = w.world().FindObjectOfType<ChestByTime>();
    ASSERT_TRUE(chest);
    EXPECT_FALSE(chest->unlocked());
    EXPECT_TRUE(Prefs::HasKey("UnlockChestTime"));
    EXPECT_FALSE(chest->unlockedObject->activeSelf()) << "no collect control while locked";
    // With the clock frozen the whole period is still left, and the label shows its hours without
    // whole days: a period of 26 hours would read 2.
    EXPECT_EQ(chest->hours->text, std::to_string(static_cast<int>(chest->timeInHours) % 24));

    const std::string slot = "/Canvas/Menu/Top Bar/Free Cash Slot/Free Cash Button";
    Click(slot);
    EXPECT_TRUE(Active("/Canvas/Free Cash Popup/Ask"));
}

TEST_F(MenuEconomyTest, EachSidePanelOpensItsRosterOfThreeWithTheFirstFree) {
    for (const auto& [panel, roster, mode] : {std::tuple{"Police Panel", "Police Roster", "Police"},
                                              std::tuple{"Crook Panel", "Crook Roster", "Crook"}}) {
        SCOPED_TRACE(mode);
        Click(std::string("/Canvas/Menu/") + panel);
        EXPECT_EQ(Prefs::GetString("Mode"), mode);
        ASSERT_TRUE(Active(std::string("/Canvas/") + roster));
        w.Step();
        std::vector<UnlockCharcter*> cards;
        for (int i = 0; i < 3; ++i)
            cards.push_back(w.Find(std::string("/Canvas/") + roster + "/Card " + std::to_string(i)).GetComponent<UnlockCharcter>());
        EXPECT_TRUE(cards[0]->owned());
        EXPECT_FALSE(cards[1]->owned());
        // Card 0 is left out of the comparison because it is owned from the start.
        EXPECT_LT(cards[1]->Price, cards[2]->Price);
        // The id has to equal the card's place, as the city picks its character by the same
        // number: card 1 is stored as CurrentCharacter 1 and played as CrookPlayer[1].
        for (int i = 0; i < 3; ++i) EXPECT_EQ(cards[i]->chrId, i);
        Click(std::string("/Canvas/") + roster + "/Close");
        EXPECT_FALSE(Active(std::string("/Canvas/") + roster));
    }
}

TEST_F(MenuEconomyTest, ACharacterBoughtInTheMenuPlaysWithTheHealthAndPowerOfItsCard) {
    // The card costs 2500, so 100 is left after buying.
    Prefs::SetInt("PlayerCash", 2600);
    Click("/Canvas/Menu/Crook Panel");
    // The roster opens in stages; this waits until its cards can be used.
    w.StepSeconds(4);
    const std::string card = "/Canvas/Crook Roster/Card 1";
    Click(card);
    EXPECT_FALSE(Active("/Canvas/Loading Panel")) << "an unowned card cannot be chosen";
    Click(card + "/Buy");
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 100);
    EXPECT_EQ(w.Find(card + "/Health/Value").GetComponent<Text>()->text, "120%");
    const auto& crooks = *w.Find("/Canvas/Crook Roster").GetComponent<CharacterPopUp>();
    const auto& police = *w.Find("/Canvas/Police Roster").GetComponent<CharacterPopUp>();
    // Copied out now, because both popups belong to the menu scene and the references to them are
    // of no use once the city has loaded.
    const std::vector<std::vector<int>> health{crooks.health, police.health}, power{crooks.power, police.power};

    // The roster is opened again before the card, now owned, is chosen.
    Click("/Canvas/Menu/Crook Panel");
    Click(card);
    EXPECT_TRUE(Active("/Canvas/Loading Panel"));
    EXPECT_EQ(Prefs::GetInt("CurrentCharacter"), 1);
    ASSERT_TRUE(w.StepUntil([&] { return PlayerVehicle::Instance() != nullptr; }, std::chrono::seconds(90)));
    w.Step();
    PlayerVehicle& city = *PlayerVehicle::Instance();
    EXPECT_EQ(city.Player.get(), city.CrookPlayer[1].get());
    // Crooks first, then police, the same order as in health and power above; side indexes all
    // three.
    const std::vector<Ref<GameObject>>* rosters[] = {&city.CrookPlayer, &city.PolicePlayer};
    for (std::size_t side = 0; side < 2; ++side)
        for (std::size_t i = 0; i < rosters[side]->size(); ++i) {
            const GameObject& character = *(*rosters[side])[i];
            // Characters that are not being played are checked too, so a roster and the city
            // cannot drift apart unnoticed.
            const auto& fighter = *character.GetComponent<CharacterHealth>();
            EXPECT_EQ(static_cast<int>(fighter.maxHealth), health[side][i]) << character.name;
            // Power is a percentage and damageFactor a multiplier: 1.2 matches 120. Rounding
            // matters because the product can land just under a whole number, which a bare cast
            // would cut to 119.
            EXPECT_EQ(static_cast<int>(std::lround(fighter.damageFactor * 100)), power[side][i]) << character.name;
        }
}

}  // namespace
}  // namespace sr::test
