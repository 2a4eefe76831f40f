/*
 * Tests a spawner that fills a street with pedestrians and vehicles around the camera. Some tests
 * let it run by stepping the world and watch what gathers under the People and Cars objects;
 * others switch both kinds off and ask for a vehicle at a chosen node, to look at placement alone.
 * The traffic manager holds the counts, caps and templates the spawner works from, so tests change
 * these to force a full or an empty street. Switches must be set before the first step, since the
 * spawner acts from the first frame on.
 */
#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/TrafficVehicle.h"
#include "kits/vehicle/VehicleTypes.h"
#include "kits/vehicle/WayNode.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "population/CreateAI.h"
#include "population/PopulationTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace sr::test {
namespace {

// A flat 240 m square of navmesh with the spawner and the camera at its
// centre, the camera looking north (+z). Way nodes: "ahead" 70 m north (in
// view), "behind" 70 m south (two-way, out of view), "side" 70 m west
// (one-way, out of view), "at50" and "at90" exactly 50 and 90 m away, their
// neighbours beyond 90 m, and "overVoid" far off the ground.
class CreateAITest : public ::testing::Test {
protected:
    // No frame is run here, so each test can still choose what the spawner may create.
    CreateAITest() : w(std::filesystem::path(SIRENROW_FIXTURES) / "population") {
        RegisterPhysicsTypes(w.types);
        RegisterNavTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterVehicleTypes(w.types);
        RegisterPopulationTypes(w.types);
        w.Load("population/street.json");
    }
    CreateAI& Spawner() { return *w.Find("/Spawner").GetComponent<CreateAI>(); }
    TrafficManager& Manager() { return *w.Find("/Traffic").GetComponent<TrafficManager>(); }
    GameObject& Cars() { return w.Find("/Cars"); }
    GameObject& People() { return w.Find("/People"); }
    // The node each created vehicle stands at.
    std::set<std::string> CarNodes() {
        // A set hides two cars at one node, which is why tests also check the vehicle count.
        std::set<std::string> nodes;
        for (std::size_t i = 0; i < Cars().childCount(); ++i)
            if (auto* traffic = Cars().child(i).GetComponent<TrafficVehicle>(); traffic && traffic->currentNode)
                nodes.insert(traffic->currentNode->name);
        return nodes;
    }

    TestWorld w;
};

TEST_F(CreateAITest, PedestriansAppearOnePerFrameOnTheNavmeshUpToTheCap) {
    Spawner().createVehicles = false;
    int most = 0;
    for (int frame = 1; frame <= 120; ++frame) {
        w.Step();
        // After frame n at most n may exist, so two created in the first frame would already fail.
        EXPECT_LE(static_cast<int>(People().childCount()), frame) << "at most one a frame";
        // Overwritten each frame, so it ends as the count after the last one, long after the cap
        // of 3 was within reach.
        most = static_cast<int>(People().childCount());
    }
    EXPECT_EQ(most, 3);
    EXPECT_EQ(Manager().pedestrianCount, 3);
    for (std::size_t i = 0; i < People().childCount(); ++i) {
        vec3 p = People().child(i).transform().position();
        EXPECT_NEAR(p.y, 0, 0.3f) << "on the ground's navmesh";
        // A chosen point may be moved onto the navmesh, so the limit is the spawner's range plus
        // that reach, measured from its place at (0, 1, 0).
        EXPECT_LE(glm::distance(p, vec3(0, 1, 0)), Spawner().range + CreateAI::kNavMeshReach);
    }
    // The spawner keeps hold of the newest pedestrian, here the third child.
    EXPECT_EQ(Spawner().AiHumanCreated.get(), &People().child(2));
}

TEST_F(CreateAITest, NoPedestrianTemplatesMeansNoPedestrians) {
    Spawner().createVehicles = false;
    Manager().pedestrianTemplates.clear();
    w.Step(30);
    EXPECT_EQ(People().childCount(), 0u);
    EXPECT_EQ(Manager().pedestrianCount, 0);
}

TEST_F(CreateAITest, VehiclesAppearOnlyAtOutOfViewNodesBetweenFiftyAndNinetyMetres) {
    Spawner().createHumans = false;
    w.Step();
    // Nodes lying exactly at 50 and 90 m stay empty, as does the one in view. Both cars come from
    // a single frame, so the pause does not cut short the pass over the nodes.
    EXPECT_EQ(CarNodes(), (std::set<std::string>{"behind", "side"}));
    EXPECT_EQ(Manager().vehicleCount, 2);
    EXPECT_FLOAT_EQ(Spawner().vehicleTimer, 2);
    std::set<std::string> names;
    for (std::size_t i = 0; i < Cars().childCount(); ++i) names.insert(Cars().child(i).name);
    EXPECT_EQ(names, (std::set<std::string>{"AIVehicle 1", "AIVehicle 2"}));

    w.StepSeconds(1.9f);
    EXPECT_GT(Spawner().vehicleTimer, 0);
    EXPECT_EQ(Manager().vehicleCount, 2) << "the pause holds; the cars block their own nodes after it";
    // 2.1 s after the first frame the 2 s pause has run out and been set again, leaving about 1.9
    // s. A timer that was not reset would be at or below zero.
    w.StepSeconds(0.2f);
    EXPECT_GT(Spawner().vehicleTimer, 1.8f) << "blocked nodes still reset the pause";
    EXPECT_EQ(Manager().vehicleCount, 2);
}

TEST_F(CreateAITest, AFullCountOrNoTemplatesCreateNothing) {
    Spawner().createHumans = false;
    // Only the number is raised; no cars exist, so nothing but the cap can stop the spawner.
    Manager().vehicleCount = Manager().maxVehicles;
    w.Step();
    EXPECT_EQ(Cars().childCount(), 0u);
    EXPECT_FLOAT_EQ(Spawner().vehicleTimer, 2) << "a qualifying node resets the pause even when full";

    Manager().vehicleCount = 0;
    Manager().vehicleTemplates.clear();
    // The first half left the timer at 2. Unless it is cleared, the pause alone would prevent
    // creation and the missing templates would prove nothing.
    Spawner().vehicleTimer = 0;
    w.Step();
    EXPECT_EQ(Cars().childCount(), 0u);
    EXPECT_FLOAT_EQ(Spawner().vehicleTimer, 0) << "no node qualifies without templates";
}

TEST_F(CreateAITest, ANodeOverNothingGetsNoVehicle) {
    Spawner().createHumans = false;
    Spawner().createVehicles = false;
    // A refused node must leave the count alone too, or the street would seem fuller than it is.
    Spawner().InstantiateVehicle(*w.Find("/overVoid").GetComponent<WayNode>());
    EXPECT_EQ(Cars().childCount(), 0u);
    EXPECT_EQ(Manager().vehicleCount, 0);
}

TEST_F(CreateAITest, VehiclesArePutInALaneFacingAlongTheRoad) {
    Spawner().createHumans = false;
    Spawner().createVehicles = false;
    WayNode& twoWay = *w.Find("/behind").GetComponent<WayNode>();
    WayNode& oneWay = *w.Find("/side").GetComponent<WayNode>();
    std::set<int> draws;
    for (int attempt = 0; attempt < 12; ++attempt) {
        for (std::size_t i = 0; i < Cars().childCount(); ++i) w.world().Destroy(&Cars().child(i));
        // The frame lets the removal take effect, so a car from the last round cannot block the
        // node for the next.
        w.Step();
        // Set back by hand so that repeated calls do not run into the cap.
        Manager().vehicleCount = 0;
        // A width of zero removes the sideways shift and leaves the car on the line between the
        // nodes.
        for (float width : {4.0f, 0.0f}) {
            SCOPED_TRACE(width);
            twoWay.laneWidth = width;
            Spawner().InstantiateVehicle(twoWay);
            GameObject& car = *Spawner().AiVehicleCreated;
            TrafficVehicle& traffic = *car.GetComponent<TrafficVehicle>();
            draws.insert(Spawner().randomWay);
            // A draw of 1 means the left lane, heading for the next node; a draw of 2 means the
            // right lane, heading for the previous one.
            const bool left = Spawner().randomWay == 1;
            EXPECT_EQ(traffic.laneSide, left ? LaneSide::Left : LaneSide::Right);
            EXPECT_EQ(traffic.status, left ? "NextPoint" : "PreviousPoint");
            EXPECT_EQ(traffic.currentNode.get(), &twoWay.gameObject());
            EXPECT_EQ(traffic.nextNode.get(), left ? twoWay.next.get() : twoWay.previous.get());
            // Facing west (toward the previous node) or east, shifted a lane width to its right.
            const float facing = left ? -1.0f : 1.0f;
            EXPECT_NEAR(car.transform().forward().x, facing, 1e-3f);
            // The road runs along z = -70. With a width of 4 a car facing west stands at -66 and
            // one facing east at -74; with a width of 0 both stand at -70.
            EXPECT_NEAR(car.transform().position().z, -70 - facing * width, 1e-3f) << "right of west is north";
            w.world().Destroy(&car);
            w.Step();
        }
    }
    EXPECT_EQ(draws, (std::set<int>{1, 2})) << "both lanes are drawn";

    for (int attempt = 0; attempt < 6; ++attempt) {
        Spawner().InstantiateVehicle(oneWay);
        GameObject& car = *Spawner().AiVehicleCreated;
        TrafficVehicle& traffic = *car.GetComponent<TrafficVehicle>();
        EXPECT_EQ(traffic.laneSide, LaneSide::Right);
        EXPECT_EQ(traffic.status, "PreviousPoint");
        // Unlike on a two-way node, the right lane with status PreviousPoint leads to the next
        // node here, since traffic can go only one way.
        EXPECT_EQ(traffic.nextNode.get(), oneWay.next.get());
        EXPECT_NEAR(car.transform().forward().z, 1, 1e-3f) << "toward the next node, north";
        // The car may stand anywhere across the lane, up to half its width either side of x = -70.
        EXPECT_LE(std::abs(car.transform().position().x + 70), oneWay.laneWidth / 2 + 1e-3f);
        EXPECT_NEAR(car.transform().position().y, CreateAI::kGroundLift, 1e-3f) << "dropped from just above the ground";
        w.world().Destroy(&car);
        w.Step();
    }
}

TEST_F(CreateAITest, AVehicleNearANodeBlocksIt) {
    Spawner().createHumans = false;
    Spawner().createVehicles = false;
    GameObject& parked = w.world().CreateGameObject("Parked");
    parked.tag = "Vehicle";
    parked.transform().SetPosition({-70, 0.5f, 20});
    parked.AddComponent<BoxCollider>();
    // Run so that the parked car's collider is in the physics world before the spawner looks for
    // vehicles.
    w.Step(2);
    Spawner().InstantiateVehicle(*w.Find("/side").GetComponent<WayNode>());
    EXPECT_EQ(Cars().childCount(), 0u) << "20 m from the node, inside its 25 m clearance";
    // The same car 20 m away now lies outside the clearance, which shows that distance decides and
    // not the mere presence of a vehicle.
    Spawner().offsetDistance = 15;
    Spawner().InstantiateVehicle(*w.Find("/side").GetComponent<WayNode>());
    EXPECT_EQ(Cars().childCount(), 1u);
}

}  // namespace
}  // namespace sr::test
