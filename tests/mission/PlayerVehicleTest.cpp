/*
 * Follows the city's controller from scene start through mission results, cash, the police
 * response and driving, to the way back to the menu. Play stores the choices and loads the city;
 * the cases then call the controller directly and step the world to reach the delayed effects.
 * Controller() is asked for again after each load, because a new city brings a new instance, while
 * the static flags and the store carry over. Adverts and analytics are observed through the
 * scripted SDK and the recorder.
 */
#include "ads/AdsManager.h"
#include "kits/hud/HudNavigation.h"
#include "kits/shooter/Crosshair.h"
#include "kits/shooter/LookLock.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "kits/vehicle/DestroyWhenFar.h"
#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/VehicleCamera.h"
#include "kits/vehicle/VehicleKit.h"
#include "mission/MissionFixture.h"
#include "platform/ui/Image.h"
#include "support/RefusingStore.h"

namespace sr::test {
namespace {

using PlayerVehicleTest = MissionFixture;

TEST_F(PlayerVehicleTest, SceneStartActivatesOnlyTheChosenCharacterAndSide) {
    struct Case {
        std::string mode;
        int character;
        std::string player, side, otherSide;
        float portraitRed;
    };
    // Both sides show the same sprite, so the red part of the colour is what tells one portrait
    // from the other.
    const Case cases[] = {{"Crook", 1, "/Crook 1", "/GangsterMode", "/PoliceMode", 0.48f},
                          {"Police", 0, "/Police 0", "/PoliceMode", "/GangsterMode", 0.12f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The flag is static and would survive the load if the scene start did not clear it. It is
        // raised in every pass so that each side proves this.
        PlayerVehicle::isDrivingVehicle = true;  // left over from a car that blew up
        Play(c.mode, c.character);
        EXPECT_EQ(Controller().Player.get(), &w.Find(c.player));
        for (const char* p : {"/Crook 0", "/Crook 1", "/Police 0", "/Police 1"})
            EXPECT_EQ(Active(p), std::string(p) == c.player) << p;
        EXPECT_TRUE(Active(c.side));
        EXPECT_FALSE(Active(c.otherSide));
        Image* portrait = w.Find("/Canvas/Portrait").GetComponent<Image>();
        EXPECT_EQ(portrait->sprite, Sprite::Person);
        EXPECT_FLOAT_EQ(portrait->color.r, c.portraitRed);
        EXPECT_EQ(TextAt("/Canvas/Cash"), "500") << "a new player has 500";
        EXPECT_FALSE(PlayerVehicle::isDrivingVehicle) << "every start is on foot";
    }
}

TEST_F(PlayerVehicleTest, AnUnplayableSideOrCharacterGoesBackToTheMenu) {
    struct Case {
        std::string mode;
        int character;
        std::string warning;
    };
    // The side is matched with its exact case, so "police" counts as none. Each roster holds two
    // characters, which makes 2 the first index past the end and -1 the one before the start.
    const Case cases[] = {{"", 0, "no side chosen"},
                          {"police", 0, "no side chosen"},
                          {"Crook", 2, "\"CurrentCharacter\" 2 is not in the Crook roster"},
                          {"Police", -1, "\"CurrentCharacter\" -1 is not in the Police roster"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode + " " + std::to_string(c.character));
        Play(c.mode, c.character);
        EXPECT_TRUE(w.log.Contains(c.warning));
        // The warning is already logged after Play's first frame; the change to the menu is
        // checked one frame later.
        w.Step();
        EXPECT_EQ(w.scenes().GetActiveScene().name, "Menu");
    }
}

TEST_F(PlayerVehicleTest, CompletionPaysAtOnceAndShowsThePanelWithAnAdvertLater) {
    GameObject& ads = w.world().CreateGameObject("AdsManager");
    ads.AddComponent<AdsManager>();
    // The manager is made before the city loads, so without this the load in Play would destroy it
    // and no advert could be asked for.
    w.world().DontDestroyOnLoad(ads);
    sdk->interstitialReady = true;
    Prefs::SetInt("PlayerCash", 2000);
    // Play writes only the counter of the side it is given, so this 6 stays in the store as a
    // marker for the other side.
    Prefs::SetInt("levelPolice", 6);
    Play("Crook", 0, 1);

    Controller().ActiveCompletePanel(1000);
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 3000);
    EXPECT_EQ(TextAt("/Canvas/Complete/Reward"), "1000");
    EXPECT_EQ(Prefs::GetInt("levelGangster"), 2);
    EXPECT_EQ(Prefs::GetInt("levelPolice"), 6) << "the other side's counter is not touched";
    EXPECT_EQ(TextAt("/Canvas/Cash"), "2000") << "the displays catch up with the panel";

    // The two waits bracket the delay: nothing shows after 1.4 s, and panel, displays and advert
    // are all there after 1.6 s.
    w.StepSeconds(1.4f);
    EXPECT_FALSE(Active("/Canvas/Complete"));
    EXPECT_FALSE(sdk->Called("ShowInterstitial"));
    w.StepSeconds(0.2f);
    EXPECT_TRUE(Active("/Canvas/Complete"));
    EXPECT_TRUE(Active("/Vehicles"));
    EXPECT_TRUE(Active("/Pedestrians"));
    for (const char* cash : {"/Canvas/Cash", "/Canvas/Complete/Cash", "/Canvas/Failed/Cash"})
        EXPECT_EQ(TextAt(cash), "3000") << cash;
    EXPECT_FALSE(Active("/Canvas/Complete/CampaignDone"));
    EXPECT_EQ(analytics->events.back(), "progression 1 LevelComplete");
    EXPECT_TRUE(sdk->Called("ShowInterstitial"));
}

TEST_F(PlayerVehicleTest, FailureShowsTheReasonAndItsPanelLaterAndKeepsTheCounter) {
    Play("Police", 1, 2);
    Controller().ActiveFailPanel("The boss was killed");
    EXPECT_EQ(TextAt("/Canvas/Failed/Reason"), "The boss was killed");
    w.StepSeconds(1.4f);
    EXPECT_FALSE(Active("/Canvas/Failed"));
    w.StepSeconds(0.2f);
    EXPECT_TRUE(Active("/Canvas/Failed"));
    // The 1 in the event is not the mission's number: this mission runs with counter 2, the
    // completed one above with counter 1, and both report 1.
    EXPECT_EQ(analytics->events.back(), "progression 1 LevelFailed");
    // With the counter unchanged, the next load of the city brings the same mission again.
    EXPECT_EQ(Prefs::GetInt("levelPolice"), 2);
    EXPECT_TRUE(Active("/PoliceMode/Mission 2"));
}

// A result is final: a second report of the same mission, or the opposite
// result after it, changes nothing and is logged.
TEST_F(PlayerVehicleTest, AMissionResultCountsOnce) {
    Play("Crook", 0, 1);
    Controller().ActiveCompletePanel(1000);
    Controller().ActiveCompletePanel(1000);
    Controller().ActiveFailPanel("Killed");
    w.StepSeconds(2);
    // 500 to begin with plus one reward of 1000; a second payment would have made it 2500.
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1500);
    EXPECT_EQ(Prefs::GetInt("levelGangster"), 2);
    EXPECT_TRUE(Active("/Canvas/Complete"));
    EXPECT_FALSE(Active("/Canvas/Failed"));
    EXPECT_TRUE(w.log.Contains("already ended; ignoring the completion worth 1000"));
    EXPECT_TRUE(w.log.Contains("ignoring the failure \"Killed\""));

    // A new load brings a controller that has no result yet, so the opposite order can be tried.
    // The store is kept, which is why the cash still starts from 1500.
    Play("Crook", 0, 2);
    Controller().ActiveFailPanel("Killed");
    Controller().ActiveCompletePanel(1000);
    w.StepSeconds(2);
    EXPECT_EQ(Prefs::GetInt("levelGangster"), 2);
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1500);
    EXPECT_FALSE(Active("/Canvas/Complete"));
    EXPECT_TRUE(Active("/Canvas/Failed"));
}

// The reward and the raised counter are one save: when the counter cannot be
// written, the reward is not kept either, so no mission is paid twice.
TEST_F(PlayerVehicleTest, ACompletionThatCannotBeSavedPaysNothing) {
    RefusingStore onDisk("sirenrow-completion", store.get());
    Prefs::SetInt("PlayerCash", 2000);
    Play("Crook", 0, 1);
    // Refused only after Play, since Play itself has to write this key to set up the mission.
    onDisk.Refuse("levelGangster");

    Controller().ActiveCompletePanel(1000);
    EXPECT_TRUE(w.log.Contains("cannot save 'levelGangster'"));
    // Reward and counter both stand at their old values: 2000 and not 3000, 1 and not 2.
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 2000);
    EXPECT_EQ(Prefs::GetInt("levelGangster"), 1);
}

TEST_F(PlayerVehicleTest, CashPickupTextShowsForTwoSecondsFromTheFirstPickup) {
    Play("Crook");
    // Stored behind the controller's back, so the display changes only once CashPick refreshes it.
    // CashPick shows the amount without adding it: the text becomes 1200 and not 1900, so whoever
    // reports a pickup has to store the money.
    Prefs::SetInt("PlayerCash", 1200);
    Controller().CashPick(700);
    EXPECT_EQ(TextAt("/Canvas/CashPickup"), "700  Cash");
    EXPECT_TRUE(Active("/Canvas/CashPickup"));
    EXPECT_EQ(TextAt("/Canvas/Cash"), "1200");
    w.StepSeconds(1);
    Controller().CashPick(50);
    EXPECT_EQ(TextAt("/Canvas/CashPickup"), "50  Cash");
    // 1 + 0.9 = 1.9 s after the first pickup the text is still there; at 2.1 s it is gone,
    // although the second pickup is only 1.1 s old.
    w.StepSeconds(0.9f);
    EXPECT_TRUE(Active("/Canvas/CashPickup"));
    w.StepSeconds(0.2f);
    EXPECT_FALSE(Active("/Canvas/CashPickup")) << "the first pickup's timer hides the second's text";
}

TEST_F(PlayerVehicleTest, SecondPedestrianKillWithinFortySecondsSendsOnePoliceUnit) {
    auto units = [&] { return w.CountNamed("PoliceUnit"); };
    Play("Crook");
    // Moves the player before the kills, so that the unit must appear where the player's child
    // point is now and not where the scene first had it.
    w.Find("/Crook 0").transform().SetPosition({5, 0, 5});
    Controller().KilledPadestrain();
    w.StepSeconds(39);
    Controller().KilledPadestrain();
    EXPECT_EQ(units(), 1);
    EXPECT_EQ(Controller().totalKilled, 0);
    // Repeated as an ASSERT because front() below must not be called on an empty list.
    ASSERT_EQ(units(), 1);
    GameObject* unit = w.FindAllNamed("PoliceUnit").front();
    vec3 point = w.Find("/Crook 0/Police Point").transform().position();
    EXPECT_NEAR(glm::distance(unit->transform().position(), point), 0, 1e-4f)
        << "with no navmesh about, at the player's first child";

    Controller().KilledPadestrain();
    EXPECT_EQ(Controller().totalKilled, 1) << "a kill right after starts a new window";
    // Just past the 40 s window, whereas the 39 s above stayed just inside it.
    w.StepSeconds(41);
    EXPECT_EQ(Controller().totalKilled, 0);
    Controller().KilledPadestrain();
    EXPECT_EQ(units(), 1) << "41 s apart: the count had gone back to 0";
    EXPECT_EQ(Controller().totalKilled, 1);
}

TEST_F(PlayerVehicleTest, NoPoliceTemplatesIsAWarningNotACrash) {
    Play("Police");
    // Emptied after the load, so the controller finds no template only when the second kill asks
    // for a unit. The count still goes back to 0, as if one had been sent.
    Controller().PoliceEnemy.clear();
    Controller().KilledPadestrain();
    Controller().KilledPadestrain();
    EXPECT_TRUE(w.log.Contains("no police unit templates"));
    EXPECT_EQ(Controller().totalKilled, 0);
}

TEST_F(PlayerVehicleTest, GettingInAndOutSwitchesTheRigPanelsAndVehicle) {
    Play("Crook");
    GameObject& rig = w.Find("/CameraRig");
    GameObject& car = w.Find("/Car");
    GameObject& player = w.Find("/Crook 0");
    // A single call has to move everything together: player object, static flag, camera rig,
    // navigation target, vehicle status, the kit's driven vehicle and the panels. The checks after
    // the exit look for the way back.
    Controller().GetInVehicle(&car);
    EXPECT_FALSE(player.activeSelf());
    EXPECT_TRUE(PlayerVehicle::isDrivingVehicle);
    EXPECT_FALSE(rig.GetComponent<ThirdPersonCamera>()->enabled());
    EXPECT_FALSE(rig.GetComponent<LookLock>()->enabled());
    EXPECT_FALSE(rig.GetComponent<Crosshair>()->enabled());
    EXPECT_TRUE(rig.GetComponent<VehicleCamera>()->enabled());
    EXPECT_EQ(rig.GetComponent<VehicleCamera>()->Target(), &car);
    EXPECT_EQ(rig.GetComponent<HudNavigation>()->Player(), &car);
    EXPECT_EQ(car.GetComponent<Vehicle>()->status, VehicleStatus::Player);
    EXPECT_EQ(VehicleKit::Of(w.world()).driven(), car.GetComponent<Vehicle>());
    EXPECT_FALSE(Active("/Canvas/OnFoot"));
    EXPECT_TRUE(Active("/Canvas/Driving"));
    EXPECT_EQ(Controller().vehicleObj.get(), &car);

    w.StepSeconds(0.5f);
    VehicleKit::Of(w.world()).RequestExit();  // the get-out control, through the kit's hook
    Transform& door = w.Find("/Car/Door").transform();
    EXPECT_FALSE(PlayerVehicle::isDrivingVehicle);
    EXPECT_TRUE(player.activeSelf());
    EXPECT_NEAR(glm::distance(player.transform().position(), door.position()), 0, 1e-4f);
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(player.transform().rotation(), door.rotation())), 1, 1e-5f);
    EXPECT_EQ(rig.GetComponent<HudNavigation>()->Player(), &player);
    EXPECT_TRUE(rig.GetComponent<ThirdPersonCamera>()->enabled());
    EXPECT_TRUE(rig.GetComponent<Crosshair>()->enabled());
    EXPECT_FALSE(rig.GetComponent<VehicleCamera>()->enabled());
    EXPECT_EQ(car.GetComponent<Vehicle>()->status, VehicleStatus::Empty);
    EXPECT_EQ(VehicleKit::Of(w.world()).driven(), nullptr);
    EXPECT_FLOAT_EQ(car.GetComponent<DestroyWhenFar>()->clearDistance, 20);
    EXPECT_TRUE(Active("/Canvas/OnFoot"));
    EXPECT_FALSE(Active("/Canvas/Driving"));
}

TEST_F(PlayerVehicleTest, PickItemHidesTheBagAndTheButton) {
    Play("Crook");
    GameObject& pick = w.Find("/Canvas/Pick");
    pick.SetActive(true);
    Controller().PickItem();
    EXPECT_FALSE(pick.activeSelf()) << "no bag remembered: only the button goes";
    GameObject& bag = w.world().CreateGameObject("Bag");
    // Set by hand in place of walking up to a bag. The first PickItem ran with nothing remembered,
    // so both states are covered.
    Controller().CashObj = &bag;
    pick.SetActive(true);
    Controller().PickItem();
    EXPECT_FALSE(bag.activeSelf());
    EXPECT_FALSE(pick.activeSelf());
}

TEST_F(PlayerVehicleTest, HomeGoesToTheMenu) {
    Play("Police");
    Controller().HomeClick();
    // The scene change may take several frames, so the world is stepped until the menu is the
    // active scene.
    EXPECT_TRUE(w.StepUntil([&] { return w.scenes().GetActiveScene().name == "Menu"; }));
}

}  // namespace
}  // namespace sr::test
