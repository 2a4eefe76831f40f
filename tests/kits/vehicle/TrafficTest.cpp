/*
 * These tests cover cars that follow a chain of road nodes, the traffic manager with its counts,
 * and the removal of objects far from the player. Road lays out the nodes and puts traffic cars on
 * them; the tests then step the world and watch the current node, the speed or the gap to a
 * blocker. The manager is reached through a static instance, and the removal component lowers that
 * manager's vehicle or pedestrian count. The counts are set by hand at the start, so each test can
 * tell exactly how many objects were taken off.
 */
#include "VehicleRig.h"

#include "kits/vehicle/DestroyWhenFar.h"
#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/TrafficVehicle.h"
#include "kits/vehicle/VehicleKit.h"
#include "kits/vehicle/WayNode.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <vector>

namespace sr::test {
namespace {

// A straight one-way road of nodes along +z, each a small trigger sphere.
struct Road : VehicleRig {
    // In road order, so an index names a place along the road; the world holds the objects.
    std::vector<GameObject*> nodes;

    explicit Road(int count, float spacing = 30, float laneWidth = 4) {
        Ground();
        for (int i = 0; i < count; ++i) {
            GameObject& n = w.world().CreateGameObject("Node" + std::to_string(i));
            // With the default spacing, four nodes stand at z = 0, 30, 60 and 90.
            n.transform().SetLocalPosition(vec3(0, 0.5f, i * spacing));
            auto* sphere = n.AddComponent<SphereCollider>();
            sphere->SetTrigger(true);
            n.AddComponent<WayNode>()->laneWidth = laneWidth;
            nodes.push_back(&n);
        }
        // Linking waits for a second pass because a node's next one does not exist while the first
        // pass is creating it. The first node is left without a previous and the last without a
        // next.
        for (int i = 0; i < count; ++i) {
            auto* node = nodes[i]->GetComponent<WayNode>();
            if (i > 0) node->previous = nodes[i - 1];
            if (i + 1 < count) node->next = nodes[i + 1];
        }
    }

    // `from` and `to` are indices into `nodes` and are not checked, so both must be below the
    // road's count.
    TrafficVehicle& Traffic(vec3 position, int from, int to, LaneSide side = LaneSide::Right) {
        Vehicle& car = Car("Traffic", position, 1200, VehicleStatus::Traffic);
        auto* t = car.gameObject().AddComponent<TrafficVehicle>();
        t->laneSide = side;
        t->currentNode = nodes[from];
        t->nextNode = nodes[to];
        return *t;
    }
};

TEST(TrafficVehicle, FollowsThreeNodesInItsLaneAndTurnsAtTheEnd) {
    Road road(4);
    // Half of the default lane width of 4 puts the middle of the right lane at x = 2, where the
    // car starts.
    TrafficVehicle& traffic = road.Traffic(vec3(2, 0.6f, 0), 0, 1);
    std::vector<GameObject*> reached;
    float widestDrift = 0;
    // Ends at the third node or after 30 simulated seconds, so a car that gets stuck fails the
    // size check instead of looping forever.
    for (float t = 0; t < 30 && reached.size() < 3; t += TestWorld::kFrame) {
        road.w.Step();
        GameObject* current = traffic.currentNode.get();
        // Records changes only: the starting node is skipped, and a node that stays current over
        // many frames is entered once.
        if (current != road.nodes[0] && (reached.empty() || reached.back() != current)) reached.push_back(current);
        float z = traffic.transform().position().z;
        // Drift counts between z = 10 and 80, which leaves out the start and the turn at the last
        // node, z = 90.
        if (z > 10 && z < 80) widestDrift = std::max(widestDrift, std::abs(traffic.transform().position().x - 2));
    }
    ASSERT_GE(reached.size(), 3u);
    EXPECT_EQ(reached[0], road.nodes[1]);
    EXPECT_EQ(reached[1], road.nodes[2]);
    EXPECT_EQ(reached[2], road.nodes[3]);
    EXPECT_LT(widestDrift, 1.0f) << "it keeps to the right lane, half a lane width off the node line";
    EXPECT_EQ(traffic.nextNode.get(), road.nodes[2]) << "at the end of the road it heads back";
    EXPECT_EQ(traffic.status, "PreviousPoint");
    EXPECT_GT(traffic.GetComponent<Vehicle>()->speed(), 0.5f);
}

struct BlockCase {
    const char* name;
    bool person;
};

class TrafficStops : public ::testing::TestWithParam<BlockCase> {};

TEST_P(TrafficStops, BehindWhatBlocksItsLane) {
    const BlockCase& c = GetParam();
    Road road(4);
    GameObject* blocker = nullptr;
    if (c.person) {
        blocker = &road.w.world().CreateGameObject("Person");
        blocker->transform().SetLocalPosition(vec3(2, 1, 40));
        blocker->AddComponent<CharacterController>()->height = 1.8f;
    } else {
        blocker = &road.Car("Stalled", vec3(2, 0.6f, 40), 1200, VehicleStatus::Empty).gameObject();
    }
    TrafficVehicle& traffic = road.Traffic(vec3(2, 0.6f, 0), 0, 1);
    Vehicle& car = *traffic.GetComponent<Vehicle>();
    road.w.StepSeconds(15);
    // Measured from centre to centre, so the limits below include the bodies: more than 4.1, and
    // less than 5.1 plus the car's stop distance.
    float gap = blocker->transform().position().z - car.transform().position().z;
    EXPECT_LT(car.speed(), 0.3f) << c.name;
    EXPECT_GT(gap, 2.1f + 2) << "stopped short, no contact";
    EXPECT_LT(gap, 2.1f + traffic.stopDistance + 3) << "but it closed up";
    // Zero impact speed backs up the gap check: the car did not bump the blocker and roll back.
    EXPECT_EQ(car.lastImpactSpeed(), 0);

    // Switching the blocker off clears the lane, and three seconds are allowed for pulling away.
    blocker->SetActive(false);
    road.w.StepSeconds(3);
    EXPECT_GT(car.speed(), 2) << "it drives on once the lane is clear";
}

// Named by kind, since the space in "stalled car" is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Blockers, TrafficStops,
                         ::testing::Values(BlockCase{"stalled car", false}, BlockCase{"person", true}),
                         [](const auto& info) { return std::string(info.param.person ? "Person" : "Car"); });

TEST(TrafficManager, RegistersItselfAfterTheCreationHookWithDefaultCaps) {
    VehicleRig rig;
    TrafficManager* seenByHook = nullptr;
    // Starts as true so that the check below fails both when the hook never runs and when it runs
    // after the manager has registered itself.
    bool registeredBeforeHook = true;
    VehicleKit::Of(rig.w.world()).trafficManagerCreated = [&](TrafficManager& m) {
        seenByHook = &m;
        registeredBeforeHook = TrafficManager::Instance() != nullptr;
    };
    auto* manager = rig.w.world().CreateGameObject("Traffic").AddComponent<TrafficManager>();
    EXPECT_EQ(seenByHook, manager);
    EXPECT_FALSE(registeredBeforeHook);
    EXPECT_EQ(TrafficManager::Instance(), manager);
    EXPECT_EQ(manager->maxVehicles, 8);
    EXPECT_EQ(manager->maxPedestrians, 8);
    rig.w.world().Destroy(&manager->gameObject());
    // The destruction gets a frame to take effect before the instance is expected to be gone.
    rig.w.Step();
    EXPECT_EQ(TrafficManager::Instance(), nullptr);
}

// One removal case: a distance at which the object must stay, one at which it must go, and whether
// it counts as a vehicle or a pedestrian.
struct FarCase {
    const char* name;
    bool vehicle;
    float clearDistance;
    float nearDistance;
    float farDistance;
};

class DestroyWhenFarCases : public ::testing::TestWithParam<FarCase> {};

TEST_P(DestroyWhenFarCases, RemovesOnceBeyondItsDistanceAndLowersTheMatchingCountOnce) {
    const FarCase& c = GetParam();
    VehicleRig rig;
    auto* manager = rig.w.world().CreateGameObject("Traffic").AddComponent<TrafficManager>();
    GameObject& player = rig.w.world().CreateGameObject("Player");
    manager->player = &player;
    manager->vehicleCount = 3;
    manager->pedestrianCount = 5;
    GameObject& thing = rig.w.world().CreateGameObject("Thing");
    // The Vehicle component makes the difference: with it the vehicle count goes down, without it
    // the pedestrian count.
    if (c.vehicle) thing.AddComponent<Vehicle>()->status = VehicleStatus::Traffic;
    auto* far = thing.AddComponent<DestroyWhenFar>();
    far->clearDistance = c.clearDistance;
    thing.transform().SetLocalPosition(vec3(0, 0, c.nearDistance));
    rig.w.Step(3);
    EXPECT_EQ(manager->vehicleCount + manager->pedestrianCount, 8) << c.name << ": near enough, kept";

    // The reference turns null when the object is destroyed, while the plain `thing` must not be
    // touched after the steps below.
    Ref<GameObject> watched(&thing);
    thing.transform().SetLocalPosition(vec3(c.farDistance, 0, 0));
    // More frames than removal needs, so a count lowered again on a later frame would show: 3 must
    // become 2, or 5 become 4, and no less.
    rig.w.Step(5);
    EXPECT_FALSE(watched) << "removed";
    EXPECT_EQ(manager->vehicleCount, c.vehicle ? 2 : 3);
    EXPECT_EQ(manager->pedestrianCount, c.vehicle ? 5 : 4);
}

TEST(DestroyWhenFarTest, ACountedObjectGoingAnyOtherWayComesOffTheCountOnceAndAPlacedOneNever) {
    VehicleRig rig;
    auto* manager = rig.w.world().CreateGameObject("Traffic").AddComponent<TrafficManager>();
    manager->player = &rig.w.world().CreateGameObject("Player");
    manager->vehicleCount = 3;
    manager->pedestrianCount = 5;
    GameObject& wreck = rig.w.world().CreateGameObject("Wrecked Car");
    wreck.AddComponent<Vehicle>()->status = VehicleStatus::Traffic;
    wreck.AddComponent<DestroyWhenFar>();
    GameObject& parked = rig.w.world().CreateGameObject("Parked Car");
    parked.AddComponent<Vehicle>();
    // An object that was never added to the count must not lower it when it goes.
    parked.AddComponent<DestroyWhenFar>()->counted = false;
    GameObject& body = rig.w.world().CreateGameObject("Body");
    body.AddComponent<DestroyWhenFar>();
    // A frame to start up before anything is destroyed.
    rig.w.Step();

    rig.w.world().Destroy(&wreck);
    rig.w.world().Destroy(&parked);
    // The body goes after a delay of one second, which the 1.2 seconds below cover, while the
    // other two go without a delay.
    rig.w.world().Destroy(&body, 1);
    rig.w.StepSeconds(1.2f);
    EXPECT_EQ(manager->vehicleCount, 2) << "the wreck comes off; the parked car was never on";
    EXPECT_EQ(manager->pedestrianCount, 4) << "a body cleared away comes off once";

    GameObject& far = rig.w.world().CreateGameObject("Far Walker");
    far.AddComponent<DestroyWhenFar>();
    // Far enough away for the component itself to remove it. The count goes from 4 to 3, not to 2,
    // although both the distance and the destruction could lower it.
    far.transform().SetLocalPosition(vec3(500, 0, 0));
    rig.w.Step(3);
    EXPECT_EQ(manager->pedestrianCount, 3) << "removed for being far: once, not again on its destruction";
}

// The first row brackets its limit of 150 closely, kept at 149 and gone at 151. The third shows
// that a shorter distance set on the object is obeyed: kept at 19, gone at 25.
INSTANTIATE_TEST_SUITE_P(Removal, DestroyWhenFarCases,
                         ::testing::Values(FarCase{"vehicle, default distance", true, 150, 149, 151},
                                           FarCase{"pedestrian, default distance", false, 150, 120, 300},
                                           FarCase{"vehicle left by the player", true, 20, 19, 25}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace sr::test
