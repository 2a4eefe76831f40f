/*
 * Runs the computer-driven cars in the yard and checks how they behave over time: following a
 * route, giving up when damaged, chasing and ramming, and counting as a wave's enemy. A test
 * activates one group, steps the world until an event or a frame limit, then reads the drivers'
 * own state (arrived, rams, Quarry) along with speeds and distances. Mission results are read
 * through the fail reason, the wave's enemy count and the stored cash.
 */
#include "kits/shooter/PlayerInput.h"
#include "kits/vehicle/Vehicle.h"
#include "mission/CarHealth.h"
#include "mission/MechanismsFixture.h"
#include "mission/PursuitDriver.h"
#include "mission/RouteDriver.h"
#include "mission/enemyManager.h"
#include "platform/store/Prefs.h"

namespace sr::test {
namespace {

// Drops the height, so distances are measured over the ground and a car's ride height does not
// count.
vec3 Flat(vec3 v) { return vec3(v.x, 0, v.z); }

// The yard's driven cars, each group inactive until a test starts it:
// "Escape Wave" (a getaway van at (-227, 195) whose route runs north, east
// and south round a 40 m block standing at x -220..-180, z 210..250, to the
// harbour gate at (-173, 200), where its Getaway part fails the mission);
// "Shooting Wave" (a getaway van parked at (100, -100) with nowhere to go);
// "Chase" (a car fleeing north from (200, 200) at 12 m/s, a gang car 40 m
// behind it); "Hunt" (a police pursuit car at (-100, -200) after the player).
class VehicleDriversTest : public MechanismsFixture {
protected:
    // Takes the path without its leading slash, so "Getaway/Escape Wave" finds "/Getaway/Escape
    // Wave".
    GameObject& Start(const char* group) {
        GameObject& g = w.Find(std::string("/") + group);
        g.SetActive(true);
        return g;
    }
    static float Apart(GameObject& a, GameObject& b) {
        return glm::length(Flat(a.transform().position() - b.transform().position()));
    }
};

TEST_F(VehicleDriversTest, AGetawayVanDrivesItsRouteRoundTheBlockToItsGoalWhereTheMissionFails) {
    Open();
    Start("Getaway/Escape Wave");
    GameObject& van = w.Find("/Getaway/Escape Wave/Getaway Van");
    RouteDriver& driver = *van.GetComponent<RouteDriver>();
    bool hitTheBlock = false;
    float fastest = 0;
    // The limit is 2400 frames, 40 s at 60 frames a second; a van that gets stuck ends the loop
    // and fails the assert below with the point it was heading for.
    for (int frame = 0; frame < 40 * 60 && !driver.arrived(); ++frame) {
        w.Step();
        const vec3 at = van.transform().position();
        // The block's sides are widened by 2 m because the position is a single point while the
        // van has a body around it. One frame inside is remembered for the rest of the drive.
        hitTheBlock |= at.x > -222 && at.x < -178 && at.z > 208 && at.z < 252;
        fastest = std::max(fastest, van.GetComponent<Vehicle>()->speed());
    }
    ASSERT_TRUE(driver.arrived()) << "it stopped at point " << driver.next();
    EXPECT_FALSE(hitTheBlock) << "it keeps to the road round the block";
    EXPECT_GT(fastest, 12) << "a getaway, not a crawl";
    EXPECT_EQ(FailReason(), "The suspects got away") << "its Getaway part reached the gate";
    w.StepSeconds(2);
    EXPECT_LT(van.GetComponent<Vehicle>()->speed(), 0.5f) << "it pulls up and stays";
    EXPECT_LT(Apart(van, w.Find("/Getaway/Harbour Gate")), 12);
}

TEST_F(VehicleDriversTest, ABadlyDamagedGetawayVanPullsUpAndWaitsToBeFinishedOff) {
    Open();
    Start("Getaway/Escape Wave");
    GameObject& van = w.Find("/Getaway/Escape Wave/Getaway Van");
    w.StepSeconds(4);
    ASSERT_GT(van.GetComponent<Vehicle>()->speed(), 8);
    CarHealth& damage = *van.GetComponent<CarHealth>();
    // Sized from the current health to leave 90 whatever the van started with: at 300 it would
    // deal 210.
    damage.OnHitCollision(damage.health - 90);
    w.StepSeconds(4);
    EXPECT_LT(van.GetComponent<Vehicle>()->speed(), 0.5f) << "burning, it gives up";
    EXPECT_FALSE(van.GetComponent<RouteDriver>()->arrived());
    EXPECT_EQ(w.Find("/Getaway/Escape Wave").GetComponent<enemyManager>()->totalenemy, 1) << "still to be wrecked";
    EXPECT_FALSE(Controller().missionEnded());
}

TEST_F(VehicleDriversTest, AGangCarRunsDownACarFleeingAheadOfItAndRamsIt) {
    Open();
    Start("Chase");
    GameObject& fleeing = w.Find("/Chase/Fleeing Car");
    GameObject& pursuer = w.Find("/Chase/Gang Car");
    const PursuitDriver& driver = *pursuer.GetComponent<PursuitDriver>();
    // Checked before any step, so the pursuer must have its quarry as soon as the group is active.
    EXPECT_EQ(driver.Quarry(), &fleeing);
    w.StepSeconds(4);
    EXPECT_GT(fleeing.GetComponent<Vehicle>()->speed(), 8) << "the quarry is on the move";
    // Ends at the first ram, so the six seconds that follow measure whether a second one comes.
    for (int frame = 0; frame < 20 * 60 && driver.rams() == 0; ++frame) w.Step();
    EXPECT_GE(driver.rams(), 1) << "still " << Apart(fleeing, pursuer) << " m behind";
    w.StepSeconds(6);
    EXPECT_GE(driver.rams(), 2) << "it backs off and comes again";
    EXPECT_LT(Apart(fleeing, pursuer), 15);
}

TEST_F(VehicleDriversTest, APursuitCarPullsUpShortOfThePlayerOnFootAndRamsTheCarThePlayerDrives) {
    Open();
    // The player is in place, 60 m north of the pursuit car, before the hunt starts.
    WalkTo({-100, 0, -140});
    Start("Hunt");
    GameObject& pursuer = w.Find("/Hunt/Police Pursuit");
    const PursuitDriver& driver = *pursuer.GetComponent<PursuitDriver>();
    w.StepSeconds(15);
    EXPECT_LT(pursuer.GetComponent<Vehicle>()->speed(), 1);
    EXPECT_GT(Apart(pursuer, Player()), 5) << "it does not run the player down";
    EXPECT_LT(Apart(pursuer, Player()), 15);

    GameObject& squad = w.Find("/Arrivals/Squad Car");
    // Puts the squad car 40 m beyond the player, on the far side from where the pursuer set out.
    squad.transform().SetPosition({-100, 0.7f, -100});
    w.Step(3);
    GetIn(squad);
    EXPECT_EQ(driver.Quarry(), &squad);
    // Waits for the count to leave zero, so it relies on no ram having been counted while the
    // player was on foot.
    for (int frame = 0; frame < 20 * 60 && driver.rams() == 0; ++frame) w.Step();
    EXPECT_GE(driver.rams(), 1);
    EXPECT_LT(squad.GetComponent<CarHealth>()->health, 600) << "the ram hurts the car the player drives";
}

TEST_F(VehicleDriversTest, ShootingAnEnemyVanToAWreckOnFootCountsItsWaveDown) {
    Open();
    Start("Shooting Wave");
    // Stands the player 22 m south of the parked van.
    WalkTo({100, 0, -122});
    Player().GetComponent<PlayerInput>()->EquipWeapon(4);
    w.Step(3);
    GameObject& van = w.Find("/Shooting Wave/Parked Van");
    enemyManager& wave = *w.Find("/Shooting Wave").GetComponent<enemyManager>();
    EXPECT_EQ(wave.totalenemy, 1);
    ASSERT_TRUE(AimAt(van.transform().position() + vec3(0, 0.4f, 0)));
    // Taken before firing, so the 700 is measured as a gain whatever the player already had.
    const int cash = Prefs::GetInt("PlayerCash", 500);
    // The button stays down for the whole loop, up to 900 frames, and is released once the wave's
    // count reaches zero.
    input().InjectMouseButton(0, true);
    for (int frame = 0; frame < 15 * 60 && wave.totalenemy > 0; ++frame) w.Step();
    input().InjectMouseButton(0, false);
    EXPECT_EQ(wave.totalenemy, 0);
    EXPECT_EQ(Prefs::GetInt("PlayerCash", 500), cash + 700) << "the wave's last enemy completes the mission";
    // One more frame lets the destroyed van leave the world before objects are counted by name.
    w.Step();
    EXPECT_EQ(w.CountNamed("Parked Van"), 0);
    EXPECT_EQ(w.CountNamed("Wreck"), 1) << "a wreck is left in its place";
}

}  // namespace
}  // namespace sr::test
