#include "kits/vehicle/Vehicle.h"
#include "mission/MechanismsFixture.h"
#include "mission/RouteDriver.h"
#include "mission/VehicleArrivalTrigger.h"

namespace sr::test {
namespace {

// The yard's arrivals (z = 40 and on): the squad car at x = 0 and the
// marked car at x = 30, both facing north; 30 m north of each a bay, the
// station's (any vehicle the player drives) and the garage's (the marked
// car only); a checkpoint the player must not drive into at x = -30.
class VehicleArrivalTest : public MechanismsFixture {
protected:
    GameObject& Car(const char* name) { return w.Find(std::string("/Arrivals/") + name); }
    // Drives north with the throttle held until `done` or 12 s have passed.
    bool DriveUntil(const std::function<bool()>& done) {
        input().InjectKey("W", true);
        bool reached = false;
        for (int frame = 0; frame < 12 * 60 && !reached; ++frame) {
            w.Step();
            reached = done();
        }
        input().InjectKey("W", false);
        w.Step();
        return reached;
    }
};

TEST_F(VehicleArrivalTest, DrivingThePlayersVehicleIntoTheBaySwitchesTheNextStepOnce) {
    Open();
    WalkTo({0, 0, 70});
    EXPECT_FALSE(Active("/Arrivals/At Station")) << "on foot the bay ignores the player";
    WalkTo({0, 0, 30});

    GetIn(Car("Squad Car"));
    ASSERT_TRUE(DriveUntil([&] { return Active("/Arrivals/At Station"); })) << "the car never reached the bay";
    EXPECT_FALSE(Active("/Arrivals/To Station"));
    EXPECT_GT(Car("Squad Car").transform().position().z, 60) << "it fired as the car nosed in";
    w.Step();
    EXPECT_EQ(w.Find("/Arrivals/Station Bay").GetComponent<VehicleArrivalTrigger>(), nullptr) << "once only";
}

TEST_F(VehicleArrivalTest, ANamedVehicleCountsOnlyItselfAndCountsWhenThePlayerTakesItsWheelInside) {
    Open();
    GameObject& squad = Car("Squad Car");
    squad.transform().SetPosition({30, 0.7f, 62});
    w.Step(3);
    GetIn(squad);
    w.StepSeconds(0.5f);
    EXPECT_FALSE(Active("/Arrivals/In Garage")) << "another car in the garage is not the job";
    Controller().GetOutFromVehicle(false);
    squad.transform().SetPosition({60, 0.7f, 0});

    GameObject& marked = Car("Marked Car");
    marked.transform().SetPosition({30, 0.7f, 70});
    w.StepSeconds(0.5f);
    EXPECT_FALSE(Active("/Arrivals/In Garage")) << "parked there, nobody has delivered it yet";
    GetIn(marked);
    w.Step(2);
    EXPECT_TRUE(Active("/Arrivals/In Garage"));
}

TEST_F(VehicleArrivalTest, DrivingIntoTheCheckpointFailsTheMission) {
    Open();
    GameObject& marked = Car("Marked Car");
    marked.transform().SetPosition({-30, 0.7f, 45});
    w.Step(3);
    GetIn(marked);
    ASSERT_TRUE(DriveUntil([&] { return Controller().missionEnded(); }));
    EXPECT_EQ(FailReason(), "You drove into the checkpoint");
}

TEST_F(VehicleArrivalTest, APieceSetUpWithoutItsVehicleSaysSoByName) {
    Open();
    GameObject& bay = w.world().CreateGameObject("Wrong Bay");
    bay.AddComponent<VehicleArrivalTrigger>()->vehicle = &w.Find("/Arrivals/At Station");
    GameObject& driverless = w.world().CreateGameObject("Cart");
    driverless.AddComponent<RouteDriver>();
    w.Step(2);
    const std::vector<std::string> complaints = Complaints();
    ASSERT_EQ(complaints.size(), 2u);
    EXPECT_NE(complaints[0].find("'/Wrong Bay' VehicleArrivalTrigger: field \"vehicle\" names '/Arrivals/At Station'"),
              std::string::npos)
        << complaints[0];
    EXPECT_NE(complaints[1].find("'/Cart' RouteDriver: needs a Vehicle"), std::string::npos) << complaints[1];
}

}  // namespace
}  // namespace sr::test
