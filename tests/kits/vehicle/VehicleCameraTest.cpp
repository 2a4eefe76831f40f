/*
 * Follows one vehicle camera through its life: switched on, given a target, chasing a turning car,
 * switched off, and pointed at another car. The camera moves the object it is on as the world
 * steps, so the test reads that object's transform. Two behaviours are told apart: a new target is
 * reached in one step, while a target being followed is trailed smoothly. Switching the camera on
 * and off also switches the components it replaces the other way.
 */
#include "VehicleRig.h"

#include "kits/vehicle/VehicleCamera.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sr::test {
namespace {

TEST(VehicleCamera, ChasesItsTargetSmoothlyFromBehindAndSwitchesTargets) {
    VehicleRig rig;
    rig.Ground();
    Vehicle& car = rig.Car("Car", vec3(0, 0.6f, 0));
    Vehicle& other = rig.Car("Other", vec3(40, 0.6f, 0), 1200, VehicleStatus::Empty);
    GameObject& rigObject = rig.w.world().CreateGameObject("CameraRig");
    // A second camera component plays the on-foot camera, because replaces just needs something
    // that can be enabled and disabled.
    auto* onFoot = rigObject.AddComponent<VehicleCamera>();
    auto* camera = rigObject.AddComponent<VehicleCamera>();
    camera->replaces.push_back(onFoot);
    // The component was already enabled when added, before replaces was filled. Going off and on
    // again makes the switch happen with the list in place.
    camera->SetEnabled(false);
    camera->SetEnabled(true);
    EXPECT_FALSE(onFoot->enabled()) << "the on-foot camera is off while the vehicle camera is on";
    camera->SetTarget(&car.gameObject());
    rig.w.Step();
    vec3 start = rigObject.transform().position();
    // The car still faces +z, so behind it means -distance on z, with height added on y.
    EXPECT_NEAR(glm::distance(start, car.transform().position() + vec3(0, camera->height, -camera->distance)), 0, 0.3f)
        << "a new target is taken at once";

    float biggestJump = 0;
    vec3 last = start;
    for (float t = 0; t < 4; t += TestWorld::kFrame) {
        // The steer of 0.4 makes the car curve, so the camera has to swing round behind it and not
        // just trail along one line.
        car.SetControls(1, 0.4f, 0, false);
        rig.w.Step();
        vec3 now = rigObject.transform().position();
        biggestJump = std::max(biggestJump, glm::distance(now, last));
        last = now;
    }
    vec3 toCamera = last - car.transform().position();
    EXPECT_LT(glm::dot(toCamera, car.transform().forward()), 0) << "behind the car";
    EXPECT_GT(toCamera.y, 1);
    EXPECT_LT(glm::length(toCamera), camera->distance + 8) << "it keeps up";
    EXPECT_LT(biggestJump, 1.0f) << "no jerks while following";
    EXPECT_GT(glm::dot(rigObject.transform().forward(), car.transform().position() - last), 0) << "it looks at the car";

    camera->SetEnabled(false);
    EXPECT_TRUE(onFoot->enabled()) << "and back on after";
    // The on-foot camera moves the same object, so both have to be off for the rig to stay where
    // it is.
    onFoot->SetEnabled(false);
    vec3 parked = rigObject.transform().position();
    rig.w.Step(10);
    EXPECT_EQ(rigObject.transform().position(), parked) << "a disabled camera stays put";
    camera->SetEnabled(true);
    camera->SetTarget(&other.gameObject());
    rig.w.Step();
    // The other car started 40 away, so being this close after one step means the camera jumped
    // there.
    EXPECT_LT(glm::distance(rigObject.transform().position(), other.transform().position()), camera->distance + 3);
}

}  // namespace
}  // namespace sr::test
