/*
 * Each vehicle template is parsed from the assets folder, instantiated above flat ground and taken
 * through one short drive: settle, drive off, brake. The structural checks come first, and those
 * whose pointers are used later are assertions, so a broken template ends the test before anything
 * is dereferenced.
 */
#include "VehicleRig.h"

#include "kits/vehicle/TrafficVehicle.h"
#include "platform/core/Template.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderTypes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sr::test {
namespace {

class VehicleTemplates : public ::testing::TestWithParam<const char*> {};

// Each of the game's vehicle templates stands on its wheels, drives, brakes
// and carries a door point and a "HandleTrigger" door volume.
TEST_P(VehicleTemplates, StandDriveAndHaveADoor) {
    VehicleRig rig;
    RegisterRenderTypes(rig.w.types);
    rig.Ground();
    // The assets root is a macro supplied by the build, and the parameter is a bare file name
    // under its templates folder.
    std::filesystem::path file = std::filesystem::path(SIRENROW_ASSETS) / "templates" / GetParam();
    TemplateRef source = Template::Parse(file, GetParam());
    GameObject* root = rig.w.world().Instantiate(*source, vec3(0, 0.8f, 0), quat(1, 0, 0, 0));
    ASSERT_NE(root, nullptr);
    Vehicle* car = root->GetComponent<Vehicle>();
    ASSERT_NE(car, nullptr);
    EXPECT_NE(root->GetComponent<TrafficVehicle>(), nullptr) << "usable as traffic";
    ASSERT_TRUE(car->doorPoint);
    ASSERT_TRUE(car->doorVolume);
    EXPECT_TRUE(car->doorVolume->isTrigger());
    EXPECT_EQ(car->doorVolume->gameObject().tag, "HandleTrigger");
    // The door volume has to lead back to its own car by a search up through its parents.
    EXPECT_EQ(car->doorVolume->gameObject().GetComponentInParent<Vehicle>(), car);

    car->SetStatus(VehicleStatus::Player);
    rig.w.StepSeconds(1.5f);
    EXPECT_EQ(car->wheelsOnGround(), 4);
    // The resting height, taken once the wheels are down, is the reference for the check after
    // braking.
    float standing = root->transform().position().y;
    rig.Hold(*car, 3, 1, 0.3f);
    EXPECT_GT(car->speed(), 6);
    // An up vector with y above 0.95 means a lean of less than about 18 degrees.
    EXPECT_GT(root->transform().up().y, 0.95f);
    rig.Hold(*car, 4, 0, 0, 1);
    EXPECT_LT(car->speed(), 0.3f);
    EXPECT_NEAR(root->transform().position().y, standing, 0.1f);
}

// Named by index, Kind0 to Kind3, since the dots in the file names are not allowed in test names.
INSTANTIATE_TEST_SUITE_P(Kinds, VehicleTemplates,
                         ::testing::Values("vehicle_small_car.json", "vehicle_sedan.json", "vehicle_van.json",
                                           "vehicle_police_car.json"),
                         [](const auto& info) { return "Kind" + std::to_string(info.index); });

}  // namespace
}  // namespace sr::test
