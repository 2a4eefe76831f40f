/*
 * Drives rigged cars over flat ground, curbs and into a wall, and checks the outcome through
 * position, speed and tilt. The tests share a pattern: build the rig and ground, place a car
 * slightly above its resting height, let it settle on its springs, then hold controls for a time
 * and compare. Cars start at the origin facing +z, so z measures distance driven and x measures
 * drift or turning. Limits are loose ranges instead of exact values, so tuning can move a little
 * without breaking them.
 */
#include "VehicleRig.h"

#include "kits/vehicle/VehicleKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collision.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sr::test {
namespace {

TEST(Vehicle, StandsOnItsWheelsAndAcceleratesStraightOnFlatGround) {
    VehicleRig rig;
    rig.Ground();
    Vehicle& car = rig.Car("Car", vec3(0, 0.6f, 0));
    // The car is placed at 0.6 and needs time to drop and stop bouncing, or the standing height
    // taken below would be a passing value.
    rig.w.StepSeconds(2);
    EXPECT_EQ(car.wheelsOnGround(), 4);
    float standing = car.transform().position().y;
    EXPECT_GT(standing, 0.2f) << "the wheels hold the body off the road";
    // Wheel radius plus unloaded spring length is the height at which the wheels would just touch,
    // so sitting lower proves the springs are compressed.
    EXPECT_LT(standing, car.wheelRadius + car.suspensionRestLength) << "and the springs carry its weight";
    EXPECT_NEAR(car.speed(), 0, 0.2f);

    rig.Hold(car, 4, 1);
    EXPECT_GT(car.forwardSpeed(), 10) << "full throttle for four seconds";
    EXPECT_GT(car.transform().position().z, 15);
    EXPECT_NEAR(car.transform().position().x, 0, 0.3f);
    EXPECT_NEAR(car.transform().position().y, standing, 0.1f);
    EXPECT_GT(car.transform().up().y, 0.99f);
    EXPECT_GT(car.revs(), 0);

    // Adds to the four seconds above, giving twelve at full throttle, enough for the speed limit
    // to be what holds the car back.
    rig.Hold(car, 8, 1);
    EXPECT_LT(car.forwardSpeed(), car.maxSpeed + 1) << "no engine force beyond the top speed";
}

TEST(Vehicle, HeavyCarDoesNotSinkIntoTheRoad) {
    VehicleRig rig;
    rig.Ground();
    Vehicle& light = rig.Car("Light", vec3(-5, 0.6f, 0), 900);
    // Almost four times the light car's mass. Both cars share one world, 10 apart, so they settle
    // under the same steps and can be compared directly.
    Vehicle& heavy = rig.Car("Heavy", vec3(5, 0.6f, 0), 3500);
    rig.w.StepSeconds(2);
    EXPECT_EQ(heavy.wheelsOnGround(), 4);
    EXPECT_NEAR(heavy.transform().position().y, light.transform().position().y, 0.08f)
        << "suspension stiffness scales with the mass it carries";
}

TEST(Vehicle, PositiveSteeringTurnsRight) {
    VehicleRig rig;
    rig.Ground();
    Vehicle& car = rig.Car("Car", vec3(0, 0.6f, 0));
    rig.w.StepSeconds(0.5f);
    rig.Hold(car, 3, 0.6f, 1);
    // The car starts facing +z, where its right is +x, so both its position and its heading must
    // move towards +x.
    EXPECT_GT(car.transform().position().x, 2);
    EXPECT_GT(car.transform().forward().x, 0.3f);
}

// One way of braking: the controls held after the run-up, and the time allowed to come to rest.
struct StopCase {
    const char* name;
    float brake;
    bool handbrake;
    float withinSeconds;
};

class VehicleStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(VehicleStops, FromSpeedToAStandstill) {
    const StopCase& c = GetParam();
    VehicleRig rig;
    rig.Ground();
    Vehicle& car = rig.Car("Car", vec3(0, 0.6f, 0));
    rig.w.StepSeconds(0.5f);
    rig.Hold(car, 3, 1);
    float from = car.forwardSpeed();
    ASSERT_GT(from, 8);
    // Marks where braking begins, so the check below can tell a gradual stop from one that cancels
    // the speed at once.
    float zAtBrake = car.transform().position().z;
    rig.Hold(car, c.withinSeconds, 0, 0, c.brake, c.handbrake);
    EXPECT_LT(std::abs(car.forwardSpeed()), 0.3f) << c.name;
    EXPECT_GT(car.transform().position().z, zAtBrake + 2) << "it slowed, not stopped dead";
    float stoppedAt = car.transform().position().z;
    // Holds the same brake for another second, which would show a car that creeps or starts to
    // reverse once it has stopped.
    rig.Hold(car, 1, 0, 0, c.brake, c.handbrake);
    EXPECT_NEAR(car.transform().position().z, stoppedAt, 0.1f) << "holding the brake keeps it still";
    EXPECT_GT(car.transform().up().y, 0.98f);
}

// Names come from the handbrake flag alone, so they stay unique only while there is one case for
// each value. GoogleTest rejects duplicate names in a suite.
INSTANTIATE_TEST_SUITE_P(Brakes, VehicleStops,
                         ::testing::Values(StopCase{"foot brake", 1, false, 4}, StopCase{"handbrake", 0, true, 6}),
                         [](const auto& info) { return std::string(info.param.handbrake ? "Handbrake" : "Brake"); });

TEST(Vehicle, PressingBackBrakesThenReverses) {
    VehicleRig rig;
    rig.Ground();
    Vehicle& car = rig.Car("Car", vec3(0, 0.6f, 0));
    rig.w.StepSeconds(0.5f);
    rig.Hold(car, 2, 1);
    ASSERT_GT(car.forwardSpeed(), 5);
    // The same control covers both phases: six seconds must be enough to lose the forward speed
    // first and then build up speed backwards.
    rig.Hold(car, 6, -1);
    EXPECT_LT(car.forwardSpeed(), -1) << "reversing after the stop";
    EXPECT_GE(car.forwardSpeed(), -car.reverseSpeed - 0.5f);
}

struct CurbCase {
    const char* name;
    float height;
    float angle;  // degrees between the curb and the road's cross direction
};

class VehicleOverCurb : public ::testing::TestWithParam<CurbCase> {};

TEST_P(VehicleOverCurb, StaysUprightAndOnTheRoad) {
    const CurbCase& c = GetParam();
    VehicleRig rig;
    rig.Ground();
    // Centring the curb at half its height rests it on the road: at 0.15 high its centre is at
    // 0.075 and its top at 0.15.
    GameObject& curb = rig.Box("Curb", vec3(0, c.height / 2, 30), vec3(30, c.height, 0.4f));
    // Turning about the vertical axis keeps the curb's centre on the car's path at z = 30, but a
    // slant makes the left and right wheels meet it at different moments.
    curb.transform().SetLocalRotation(glm::angleAxis(glm::radians(c.angle), vec3(0, 1, 0)));
    Vehicle& car = rig.Car("Car", vec3(0, 0.6f, 0));
    rig.w.StepSeconds(0.5f);
    float standing = car.transform().position().y;
    float lowestUp = 1;
    float lowest = standing;
    // Steps by hand instead of calling Hold, because the worst tilt and the lowest height must be
    // sampled after each frame. A car that dipped and recovered would pass a check made only at
    // the end.
    for (float t = 0; t < 5; t += TestWorld::kFrame) {
        car.SetControls(1, 0, 0, false);
        rig.w.Step();
        lowestUp = std::min(lowestUp, car.transform().up().y);
        lowest = std::min(lowest, car.transform().position().y);
    }
    EXPECT_GT(car.transform().position().z, 40) << c.name << ": it went over the curb";
    EXPECT_GT(lowestUp, 0.85f) << "never tipped far";
    EXPECT_GT(lowest, standing - 0.15f) << "never sank into the road";
    rig.Hold(car, 1, 0, 0, 1);
    EXPECT_EQ(car.wheelsOnGround(), 4);
    EXPECT_GT(car.transform().up().y, 0.99f);
}

// Tests are named by index because the case names contain spaces, which GoogleTest does not accept
// in a test name.
INSTANTIATE_TEST_SUITE_P(Curbs, VehicleOverCurb,
                         ::testing::Values(CurbCase{"square on", 0.15f, 0}, CurbCase{"at a slant", 0.18f, 35},
                                           CurbCase{"steep slant", 0.15f, 60}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Vehicle, CollisionHookReceivesTheClosingSpeed) {
    VehicleRig rig;
    rig.Ground();
    rig.Box("Wall", vec3(0, 1.5f, 25), vec3(10, 3, 1));
    Vehicle& car = rig.Car("Car", vec3(0, 0.6f, 0));
    std::vector<float> speeds;
    Vehicle* hookedCar = nullptr;
    float speedBefore = 0;
    // The hook writes to the locals by reference, which lets the drive loop below stop as soon as
    // a collision is reported.
    VehicleKit::Of(rig.w.world()).collision = [&](Vehicle& v, const Collision& c) {
        hookedCar = &v;
        speeds.push_back(glm::length(c.relativeVelocity));
    };
    rig.w.StepSeconds(0.5f);
    for (float t = 0; t < 6 && speeds.empty(); t += TestWorld::kFrame) {
        // Read before the step, so when the loop ends it holds the speed going into the crash, not
        // what was left after it.
        speedBefore = car.speed();
        car.SetControls(1, 0, 0, false);
        rig.w.Step();
    }
    ASSERT_EQ(speeds.size(), 1u) << "one call for the crash into the wall";
    EXPECT_EQ(hookedCar, &car);
    EXPECT_GT(speedBefore, 8);
    // The wall has no rigidbody, so the closing speed is the car's own. The margin is a fifth: an
    // approach at 10 accepts 8 to 12.
    EXPECT_NEAR(speeds[0], speedBefore, speedBefore * 0.2f);
    EXPECT_FLOAT_EQ(car.lastImpactSpeed(), speeds[0]);
}

TEST(Vehicle, EngineSoundRunsWhileDrivenAndRisesWithRevs) {
    VehicleRig rig;
    rig.Ground();
    Vehicle& car = rig.Car("Car", vec3(0, 0.6f, 0), 1200, VehicleStatus::Empty);
    auto* engine = car.gameObject().AddComponent<AudioSource>();
    engine->clip = AudioClipName{"synth:engine"};
    engine->loop = true;
    car.engineSound = engine;
    rig.w.StepSeconds(0.5f);
    EXPECT_FALSE(engine->isPlaying()) << "an empty car's engine is off";
    car.SetStatus(VehicleStatus::Player);
    rig.w.Step(2);
    EXPECT_TRUE(engine->isPlaying());
    // Taken before any throttle, as the baseline that the pitch under full throttle must exceed.
    float idle = engine->pitch;
    rig.Hold(car, 1, 1);
    EXPECT_GT(engine->pitch, idle);
    car.SetStatus(VehicleStatus::Empty);
    rig.w.Step(2);
    EXPECT_FALSE(engine->isPlaying());
}

}  // namespace
}  // namespace sr::test
