/*
 * Damages a car in two ways, by hits sent through HitReceiver and by crashes reported to the
 * vehicle kit, and reads the result back from its effects, its wreck, the mission state and the
 * recorded analytics. Each test calls Play before it touches the car or the controller. Checks
 * made before a step see what the damage does at once; those after one see the car removed, the
 * door thrown or the failure panel up.
 */
#include "kits/shooter/HitReceiver.h"
#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/VehicleKit.h"
#include "mission/CarHealth.h"
#include "mission/MissionFixture.h"
#include "mission/enemyManager.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace sr::test {
namespace {

// The fixture's car: 300 health, smoke, fire and blast effects, and a wreck
// with a door that is thrown forward when the wreck comes on.
class CarHealthTest : public MissionFixture {
protected:
    void Hit(float damage) {
        HitRecord hit;
        hit.damage = damage;
        HitReceiver::Send(w.Find("/Car"), hit);
    }
    CarHealth& Car() { return *w.Find("/Car").GetComponent<CarHealth>(); }
};

TEST_F(CarHealthTest, SmokeBelowTwoHundredFireBelowOneHundredAndAWreckAtZero) {
    Play("Crook");
    struct Step {
        float damage;
        bool smoke, fire;
    };
    // Health after these hits is 200, 200, 100 and 40. The limits themselves still count as the
    // better state: 200 does not smoke yet, and 100 smokes without burning.
    const Step steps[] = {{100, false, false}, {0, false, false}, {100, true, false}, {60, true, true}};
    for (const Step& s : steps) {
        Hit(s.damage);
        SCOPED_TRACE(Car().health);
        EXPECT_EQ(Active("/Car/Smoke"), s.smoke);
        EXPECT_EQ(Active("/Car/Fire"), s.fire);
    }
    EXPECT_FLOAT_EQ(Car().health, 40);
    GameObject& wreck = w.Find("/Car/Wreck");
    const vec3 where = wreck.transform().position();
    // Looked up while the car is whole and read again before the next step, since the car is gone
    // once that step has run.
    GameObject& fire = w.Find("/Car/Fire");
    GameObject& smoke = w.Find("/Car/Smoke");
    Hit(40);
    EXPECT_TRUE(wreck.activeInHierarchy());
    EXPECT_EQ(wreck.parent(), nullptr) << "the wreck outlives the car";
    EXPECT_EQ(wreck.transform().position(), where);
    EXPECT_EQ(w.Find("/Wreck/Blast").parent(), &wreck);
    EXPECT_TRUE(w.Find("/Wreck/Blast").activeSelf());
    EXPECT_FALSE(fire.activeSelf());
    EXPECT_FALSE(smoke.activeSelf());
    w.Step();
    EXPECT_EQ(w.CountNamed("Car"), 0);
    EXPECT_FALSE(Controller().missionEnded()) << "a parked car shot while on foot fails nothing";
    Rigidbody& door = *w.Find("/Wreck/Door").GetComponent<Rigidbody>();
    w.StepSeconds(0.1f);
    EXPECT_GT(door.velocity().x, 1) << "the door is thrown along its forward axis (turned to +x)";
}

TEST_F(CarHealthTest, ADestroyedVehicleFailsTheMissionWhileThePlayerDrives) {
    Play("Crook");
    Controller().GetInVehicle(&w.Find("/Car"));
    Collision crash;
    // A closing speed of 299 costs 299 of the 300 health, which leaves 1 for the direct call below
    // to take.
    crash.relativeVelocity = {0, 0, -299};
    VehicleKit::Of(w.world()).collision(*w.Find("/Car").GetComponent<Vehicle>(), crash);
    EXPECT_FLOAT_EQ(Car().health, 1);
    Car().isLevelFailed = true;
    Car().OnHitCollision(1);
    EXPECT_EQ(TextAt("/Canvas/Failed/Reason"), "Your car blew up");
    EXPECT_TRUE(w.log.Contains("ignoring the failure")) << "driving and a must-survive car: one failure counts";
    w.StepSeconds(1.6f);
    EXPECT_TRUE(Active("/Canvas/Failed"));
    EXPECT_EQ(std::count(analytics->events.begin(), analytics->events.end(), "progression 1 LevelFailed"), 1);
}

TEST_F(CarHealthTest, CollisionsOnFootDoNoDamageAndAnEnemyCarCountsOnce) {
    Play("Crook", 0, 2);
    Collision crash;
    // More than the full 300 health, so an unchanged value shows the crash was ignored, not merely
    // survived.
    crash.relativeVelocity = {0, 0, 500};
    VehicleKit::Of(w.world()).collision(*w.Find("/Car").GetComponent<Vehicle>(), crash);
    EXPECT_FLOAT_EQ(Car().health, 300);

    CarHealth& car = Car();
    car.isCount = true;
    Hit(300);
    car.OnHitCollision(50);  // before the car is removed at the frame's end
    EXPECT_EQ(enemyManager::Instance()->totalenemy, 1);
    EXPECT_FALSE(Controller().missionEnded());
}

}  // namespace
}  // namespace sr::test
