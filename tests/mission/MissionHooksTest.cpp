/*
 * Loads the city and then sets off deaths, weapon changes and a new traffic manager, to check how
 * the mission code answers through the hooks it installs in the kits. Play writes side, character
 * and counter before the scene loads, so purchases and the chosen gun must be stored ahead of it.
 * Some answers come within the call itself; others need the world stepped past their delay.
 * Results are read from preferences, scene objects, the log and the recorded analytics.
 */
#include "kits/hud/HudNavigation.h"
#include "kits/shooter/AttackButtonController.h"
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/ShooterHooks.h"
#include "kits/touch/TouchButton.h"
#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/VehicleKit.h"
#include "mission/MissionFixture.h"
#include "mission/MissionWeapons.h"
#include "mission/enemyManager.h"

namespace sr::test {
namespace {

// The kits' hook points as the city installs them. The gangsters' mission 2
// holds two waves: Wave1 (enemies e1, e2) calls Wave2 (e3, 900 cash), which
// completes the mission and brings in the helicopter.
class MissionHooksTest : public MissionFixture {
protected:
    ShooterHooks& Hooks() { return w.world().GetSystem<ShooterHooks>(); }
    // Runs no frame, so whatever a case checks directly after a kill must have happened inside the
    // kill itself. The object must carry a CharacterHealth.
    void Kill(std::string_view path) { w.Find(path).GetComponent<CharacterHealth>()->Kill(); }
    int Count(std::string_view name) { return w.CountNamed(name); }
};

TEST_F(MissionHooksTest, WavesCountTheirEnemiesDownAndTheLastOneCompletesTheMission) {
    Play("Crook", 0, 2);
    const std::string m = "/GangsterMode/Mission 2/";
    EXPECT_EQ(enemyManager::Instance(), w.Find(m + "Wave1").GetComponent<enemyManager>());
    EXPECT_EQ(enemyManager::Instance()->totalenemy, 2);
    Kill(m + "Wave1/e1");
    EXPECT_FALSE(Active(m + "Wave1/e1/Marker")) << "the dead enemy's marker goes at once";
    EXPECT_TRUE(Active(m + "Wave1/e1")) << "the body stays a while";
    Kill(m + "Wave1/e2");
    EXPECT_TRUE(Active(m + "Wave2")) << "a wave followed by another calls it";
    EXPECT_EQ(Prefs::GetInt("levelGangster"), 2) << "and pays nothing";
    EXPECT_EQ(enemyManager::Instance(), w.Find(m + "Wave2").GetComponent<enemyManager>());
    EXPECT_EQ(enemyManager::Instance()->totalenemy, 1);

    Kill(m + "Wave2/e3");
    EXPECT_EQ(Prefs::GetInt("levelGangster"), 3);
    // A new player's 500 plus the 900 of Wave2; Wave1 added nothing.
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1400);
    EXPECT_TRUE(Active(m + "Helicopter"));
    w.StepSeconds(5.1f);
    EXPECT_EQ(Count("e1"), 0) << "removed 5 s after death";
}

TEST_F(MissionHooksTest, AWaveWithNoEnemiesNeverCompletes) {
    Play("Crook", 0, 2);
    enemyManager& wave = *w.Find("/GangsterMode/Mission 2/Wave1").GetComponent<enemyManager>();
    wave.PoliceEnemy.clear();
    // The wave took its count when the city started, so emptying the list alone changes nothing.
    // Switching the component off and on makes it count again, this time from the empty list.
    wave.SetEnabled(false);
    wave.SetEnabled(true);
    EXPECT_TRUE(w.log.Contains("lists no enemies"));
    wave.CheckEnemyCount();
    // One call takes the count from 0 to -1. Only reaching 0 finishes a wave, so this one neither
    // calls Wave2 nor ends the mission.
    EXPECT_EQ(wave.totalenemy, -1);
    EXPECT_FALSE(Active("/GangsterMode/Mission 2/Wave2"));
    EXPECT_FALSE(Controller().missionEnded());
}

TEST_F(MissionHooksTest, DeathsOfThePlayerPedestriansAndPolice) {
    Play("Crook");
    Kill("/Pedestrian");
    ASSERT_EQ(Count("CashBag"), 1);
    EXPECT_EQ(w.FindAllNamed("CashBag").front()->transform().position(), vec3(4, 2, -4)) << "1 aside, 2 above";
    EXPECT_EQ(Controller().totalKilled, 1);
    // The officer counts as a victim just as the pedestrian does: the count goes from 1 to 2,
    // which sends the unit and sets the count back to 0.
    Kill("/Officer");
    EXPECT_EQ(Controller().totalKilled, 0) << "the second kill called the police";
    EXPECT_EQ(Count("PoliceUnit"), 1);
    w.StepSeconds(5.1f);
    EXPECT_EQ(Count("Pedestrian") + Count("Officer"), 0);

    Kill("/Crook 0");
    EXPECT_EQ(TextAt("/Canvas/Failed/Reason"), "You were killed");
    w.StepSeconds(1.6f);
    EXPECT_TRUE(Active("/Canvas/Failed"));
    EXPECT_EQ(Count("Crook 0"), 1) << "the player's body is not removed";
}

TEST_F(MissionHooksTest, TheFirstMissionStartsWithTheBatAndLaterOnesWithTheChosenGun) {
    struct Case {
        std::string mode;
        int counter;
        int storedGun;  // 0: "CurrentGunNumber" absent
        bool bought;    // the stored gun's shop place holds a purchase
        int expected;
    };
    // Counter 0 gives weapon 7 whatever is stored. Later missions give the stored gun if its shop
    // place holds a purchase, so 3 stays 3 when bought and becomes 7 when not. Weapon 1 needs no
    // purchase, and an absent key also ends in 7.
    const Case cases[] = {{"Crook", 0, 3, true, 7},   {"Crook", 1, 3, true, 3},  {"Crook", 1, 3, false, 7},
                          {"Police", 0, 2, true, 7},  {"Police", 4, 2, true, 2}, {"Police", 4, 1, false, 1},
                          {"Police", 2, 0, false, 7}, {"Crook", 3, 8, false, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + " " + std::to_string(c.counter) + " " + std::to_string(c.storedGun));
        // The store outlives each pass of the loop, so the keys left by the pass before must go,
        // or no case would see an absent key.
        Prefs::DeleteKey("CurrentGunNumber");
        if (c.storedGun) Prefs::SetInt("CurrentGunNumber", c.storedGun);
        for (int place = 0; place < 7; ++place) Prefs::DeleteKey("BoughtGun" + std::to_string(place));
        if (c.bought) Prefs::SetInt("BoughtGun" + std::to_string(c.storedGun - 1), 1);
        Play(c.mode, 0, c.counter);
        PlayerInput& input = *w.Find("/Crook 0").GetComponent<PlayerInput>();  // the hook asks only the store
        EXPECT_EQ(Hooks().startingWeapon(input), c.expected);
        // Falling back to 7 does not overwrite the choice: an unbought 3 is still stored as 3
        // after the hook has answered 7.
        EXPECT_EQ(Prefs::GetInt("CurrentGunNumber"), c.storedGun ? c.storedGun : 7) << "written as 7 when absent";
    }
}

// Guns the player has not bought stay out of reach of the weapon buttons and
// the switch button, whatever the inventory holds; a mission's hand-over
// counts as carried for the rest of the visit.
TEST_F(MissionHooksTest, OnlyOwnedGunsCanBeTakenUp) {
    Prefs::SetInt("BoughtGun2", 1);  // weapon 3
    Play("Crook", 0, 2);
    PlayerInput& input = *Controller().Player->GetComponent<PlayerInput>();
    const struct {
        int weapon;
        bool carried;
    } cases[] = {{1, true}, {2, false}, {3, true}, {4, false}, {5, false}, {6, false}, {7, true}, {8, false}};
    for (const auto& c : cases) EXPECT_EQ(input.Carries(c.weapon), c.carried) << c.weapon;

    // This character carries three weapons; the second is not owned.
    input.EquipWeapon(1);
    // From 1 the switch passes over 2 and lands on 3, wraps round to 1, then goes on to 3 again.
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        input.SwitchWeapon();
        seen.push_back(input.currentWeapon());
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 1, 3}));

    // The grant works without "BoughtGun1" being stored, and the next switch from 1 then stops at
    // 2 instead of passing over it.
    MissionWeapons::Grant(*Controller().Player, 2);
    EXPECT_TRUE(input.Carries(2));
    input.EquipWeapon(1);
    input.SwitchWeapon();
    EXPECT_EQ(input.currentWeapon(), 2);
}

TEST_F(MissionHooksTest, AttackControlsFollowTheWeaponNumber) {
    Play("Crook");
    GameObject& ui = w.world().CreateGameObject("Controls");
    auto* controls = ui.AddComponent<AttackButtonController>();
    auto* attack = ui.AddComponent<TouchButton>();
    GameObject& melee = w.world().CreateGameObject("Melee");
    GameObject& zoom = w.world().CreateGameObject("Zoom");
    GameObject& reload = w.world().CreateGameObject("Reload");
    controls->attackButton = attack;
    controls->meleeButton = &melee;
    controls->zoomButton = &zoom;
    controls->reloadButton = &reload;
    struct Case {
        int weapon;
        bool buttons;
        std::string picture;
    };
    // The rows run in order on the same controls, and the last one leans on that: 8 sets nothing,
    // so the picture and hidden buttons left by 7 must still be there.
    const Case cases[] = {{0, false, "melee"}, {1, true, "shoot"}, {5, true, "shoot"},
                          {6, false, "melee"}, {7, false, "bat"},  {8, false, "bat"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        Hooks().attackControls(*controls, c.weapon);
        EXPECT_EQ(melee.activeSelf(), c.buttons);
        EXPECT_EQ(zoom.activeSelf(), c.buttons);
        EXPECT_EQ(reload.activeSelf(), c.buttons);
        EXPECT_EQ(attack->picture, c.picture) << "a number above 7 changes nothing";
    }
}

TEST_F(MissionHooksTest, KitsBindToTheChosenCharacterAndTheCityReportsItsTraffic) {
    Play("Police", 1);
    EXPECT_EQ(Hooks().Player(), &w.Find("/Police 1"));
    EXPECT_EQ(w.Find("/CameraRig").GetComponent<HudNavigation>()->Player(), &w.Find("/Police 1"));
    // The report is sent while the component is being added, as no frame runs between this line
    // and the check of the last event.
    w.world().CreateGameObject("Traffic").AddComponent<TrafficManager>();
    EXPECT_EQ(analytics->events.back(), "design GamePlay");
}

TEST_F(MissionHooksTest, OtherScenesRunThePlainKits) {
    // The city has to come first, so that the hooks are filled when the menu loads. They belong to
    // the world and not to a scene, so without clearing they would outlast the city.
    Play("Crook");
    w.scenes().LoadSceneNow("Menu");
    EXPECT_FALSE(Hooks().death);
    EXPECT_FALSE(Hooks().playerBinding);
    EXPECT_FALSE(VehicleKit::Of(w.world()).entry);
}

}  // namespace
}  // namespace sr::test
