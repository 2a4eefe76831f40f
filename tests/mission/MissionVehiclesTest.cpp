/*
 * Takes the shipped vehicle templates one at a time, without any city scene, sets each on a flat
 * box and lets it settle. Its mission role is then compared with its row in the table at the end,
 * after which it is blown up and its wreck looked for. The row's enemy flag decides nearly all the
 * role checks, so a new vehicle needs only a new row.
 */
#include "app/AllTypes.h"
#include "kits/vehicle/Vehicle.h"
#include "mission/CarHealth.h"
#include "mission/PursuitDriver.h"
#include "mission/RouteDriver.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sr::test {
namespace {

// The file name has no extension, as Spawn adds ".json". It also becomes the test's name, so it
// may hold only letters, digits and underscores.
struct MissionCar {
    const char* file;
    bool enemy;    // counts toward a wave and is driven by the computer; else the player's, to keep whole
    bool getaway;  // carries the part tagged "Getaway" that fail volumes at a goal listen for
};

// Each mission vehicle as shipped, parked on open ground and shot to pieces.
class MissionVehiclesTest : public ::testing::TestWithParam<MissionCar> {
protected:
    MissionVehiclesTest() : w(SIRENROW_ASSETS) {
        RegisterAllTypes(w.types);
        Prefs::Bind(store.get());
        GameObject& ground = w.world().CreateGameObject("Ground");
        ground.transform().SetLocalPosition(vec3(0, -0.5f, 0));
        // The box is 1 high and centred at -0.5, which puts its top at y = 0.
        ground.AddComponent<BoxCollider>()->SetSize(vec3(200, 1, 200));
    }
    // Runs before the members are destroyed, so Prefs no longer points at the store when that
    // goes.
    ~MissionVehiclesTest() override { Prefs::Bind(nullptr); }

    GameObject& Spawn() {
        const std::string name = std::string(GetParam().file) + ".json";
        TemplateRef source = Template::Parse(std::filesystem::path(SIRENROW_ASSETS) / "templates" / name, name);
        // Starts 0.8 above the ground and drops onto its wheels, which is why the test waits
        // before it looks at them.
        GameObject* root = w.world().Instantiate(*source, vec3(0, 0.8f, 0), quat(1, 0, 0, 0));
        EXPECT_NE(root, nullptr);
        return *root;
    }
    std::vector<std::string> Complaints() const {
        std::vector<std::string> out;
        for (const std::string& line : w.log.Lines())
            if (line.starts_with("warning") || line.starts_with("error")) out.push_back(line);
        return out;
    }

    // Declared before the world and therefore destroyed after it.
    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
};

TEST_P(MissionVehiclesTest, StandsOnItsWheelsCarriesItsMissionRoleAndBlowsApartIntoAWreck) {
    const MissionCar& car = GetParam();
    GameObject& root = Spawn();
    w.StepSeconds(1.5f);
    const Vehicle& vehicle = *root.GetComponent<Vehicle>();
    EXPECT_EQ(vehicle.wheelsOnGround(), 4);
    EXPECT_GT(root.transform().up().y, 0.99f) << "level, not tipped";
    EXPECT_LT(vehicle.speed(), 0.2f) << "standing still";
    EXPECT_TRUE(root.CompareTag("Vehicle"));

    CarHealth& health = *root.GetComponent<CarHealth>();
    EXPECT_EQ(health.isCount, car.enemy);
    EXPECT_EQ(health.isLevelFailed, !car.enemy);
    EXPECT_FALSE(health.msg.empty());
    EXPECT_EQ(static_cast<bool>(vehicle.doorVolume), !car.enemy) << "only the player's cars have a door to get in by";
    const bool driven = root.GetComponent<RouteDriver>() || root.GetComponent<PursuitDriver>();
    EXPECT_EQ(driven, car.enemy);
    EXPECT_EQ(vehicle.status, car.enemy ? VehicleStatus::Traffic : VehicleStatus::Empty);
    const Collider* tagged = nullptr;
    // A std::function, because the lambda has to call itself to walk down through all the
    // children. The search includes the root, and when several parts match the last one found is
    // kept.
    std::function<void(const GameObject&)> find = [&](const GameObject& o) {
        if (const Collider* c = o.GetComponent<Collider>(); c && o.CompareTag("Getaway")) tagged = c;
        for (std::size_t i = 0; i < o.childCount(); ++i) find(o.child(i));
    };
    find(root);
    EXPECT_EQ(tagged != nullptr, car.getaway);
    if (tagged) {
        EXPECT_FALSE(tagged->isTrigger()) << "a trigger would never meet the fail volume, itself a trigger";
    }

    // Copied now, because the blast destroys the root; the references to it and its components
    // must not be used after the step below.
    const std::string name = root.name;
    // A hit worth the whole of the current health, so a single one is enough for any vehicle.
    health.OnHitCollision(health.health);
    w.Step();
    EXPECT_EQ(w.CountNamed(name), 0) << "the vehicle is gone";
    EXPECT_EQ(w.CountNamed("Wreck"), 1) << "and its wreck is left";
    // Gives the wreck a second of its own, so that complaints it causes are in the log too.
    w.StepSeconds(1);
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

// Four cars belong to the player and four to the enemy; both getaway vehicles are among the
// enemy's.
INSTANTIATE_TEST_SUITE_P(Shipped, MissionVehiclesTest,
                         ::testing::Values(MissionCar{"vehicle_squad_car", false, false},
                                           MissionCar{"vehicle_prisoner_van", false, false},
                                           MissionCar{"vehicle_marked_car", false, false},
                                           MissionCar{"vehicle_loot_van", false, false},
                                           MissionCar{"vehicle_getaway_van", true, true},
                                           MissionCar{"vehicle_getaway_car", true, true},
                                           MissionCar{"vehicle_pursuit_police", true, false},
                                           MissionCar{"vehicle_pursuit_gang", true, false}),
                         [](const auto& info) { return std::string(info.param.file); });

}  // namespace
}  // namespace sr::test
