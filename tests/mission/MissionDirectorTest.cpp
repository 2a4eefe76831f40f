/*
 * Checks which mission is live, where the player stands and when the old mission goes off, as the
 * campaign starts, moves on, fails and ends. Play writes the side's counter to Prefs and loads the
 * city, and the counter is the index of the mission that should be live. Completing a mission
 * moves on within the same scene, while Continue and nextlevel load a new one, so references into
 * the old scene must be fetched again after WaitForReload.
 */
#include "mission/GangsterManager.h"
#include "mission/MissionFixture.h"
#include "mission/PoliceManager.h"
#include "platform/input/InputSystem.h"

namespace sr::test {
namespace {

using MissionDirectorTest = MissionFixture;

// Compares place and facing. A quaternion and its negative are the same rotation, so the absolute
// value of the dot product is what must be 1. Neighbouring start points are turned 15 degrees
// apart, which gives cos(7.5°), about 0.991, far outside the tolerance, so facing as the wrong
// point fails.
void ExpectAt(GameObject& player, GameObject& spot) {
    EXPECT_NEAR(glm::distance(player.transform().position(), spot.transform().position()), 0, 1e-4f)
        << player.name << " is not at " << spot.Path();
    EXPECT_NEAR(std::abs(glm::dot(player.transform().rotation(), spot.transform().rotation())), 1, 1e-5f)
        << player.name << " does not face as " << spot.Path();
}

TEST_F(MissionDirectorTest, TheFirstMissionStartsWithoutTheGunShop) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.mode);
        Play(side.mode);
        EXPECT_FALSE(Active("/GunShop"));
        EXPECT_TRUE(Mission(side.mode, 0).activeSelf());
        ExpectAt(*Controller().Player, StartPoint(side.mode, 0));
        // Three seconds outlast both sides' disableWait, so a delayed switch-off that hit the
        // first mission by mistake would have shown by now.
        w.StepSeconds(3);
        EXPECT_TRUE(Mission(side.mode, 0).activeSelf()) << "nothing before it to switch off";
        for (int i = 1; i < 5; ++i) EXPECT_FALSE(Mission(side.mode, i).activeSelf()) << i;
    }
}

TEST_F(MissionDirectorTest, ALaterMissionStartsAtItsPointAndThePreviousGoesOffAfterTheSidesWait) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.mode);
        Play(side.mode, 1, 3);
        EXPECT_TRUE(Active("/GunShop"));
        EXPECT_TRUE(Mission(side.mode, 3).activeSelf());
        ExpectAt(*Controller().Player, StartPoint(side.mode, 3));
        Mission(side.mode, 2).SetActive(true);  // as if it were still on from the last visit
        // Looks 0.1 s before and 0.1 s after the side's wait: for Crook at 1.9 s and 2.1 s, for
        // Police at 0.9 s and 1.1 s. The margin also covers the frame that Play has already run.
        w.StepSeconds(side.disableWait - 0.1f);
        EXPECT_TRUE(Mission(side.mode, 2).activeSelf());
        w.StepSeconds(0.2f);
        EXPECT_FALSE(Mission(side.mode, 2).activeSelf());
        EXPECT_TRUE(Mission(side.mode, 3).activeSelf());
    }
}

TEST_F(MissionDirectorTest, CompletingAMissionMakesTheNextLiveWhereThePlayerStands) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.mode);
        Play(side.mode, 0, 3);
        GameObject& player = *Controller().Player;
        // A spot away from every start point, so a move to the next mission's start would show.
        // The position is compared before another frame runs, which is why it can be exact.
        player.transform().SetPosition({-7, 0, 3});
        Controller().ActiveCompletePanel(500);
        EXPECT_TRUE(Mission(side.mode, 4).activeSelf()) << "at once";
        EXPECT_EQ(player.transform().position(), vec3(-7, 0, 3));
        w.StepSeconds(side.disableWait - 0.1f);
        EXPECT_TRUE(Mission(side.mode, 3).activeSelf());
        w.StepSeconds(0.2f);
        EXPECT_FALSE(Mission(side.mode, 3).activeSelf());
    }
}

TEST_F(MissionDirectorTest, NextAndContinueReloadTheCityAtTheRightPlace) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.mode);
        Play(side.mode, 0, 3);
        Controller().ActiveFailPanel("Busted");
        w.StepSeconds(2);
        Controller().Continue();
        // The flag is static, so it carries the choice across the scene load. The new city uses it
        // to place the player at the hospital and then clears it; nextlevel leaves it false, which
        // leads to the start point instead.
        EXPECT_TRUE(PlayerVehicle::isCountinue);
        WaitForReload();
        EXPECT_TRUE(Mission(side.mode, 3).activeSelf());
        ExpectAt(*Controller().Player, w.Find("/Hospital"));
        EXPECT_FALSE(PlayerVehicle::isCountinue);

        Controller().ActiveCompletePanel(800);
        w.StepSeconds(2);
        Controller().nextlevel();
        EXPECT_FALSE(PlayerVehicle::isCountinue);
        WaitForReload();
        EXPECT_TRUE(Mission(side.mode, 4).activeSelf());
        EXPECT_FALSE(Mission(side.mode, 3).activeSelf());
        ExpectAt(*Controller().Player, StartPoint(side.mode, 4));
    }
}

TEST_F(MissionDirectorTest, ComingBackFromTheGunShopStartsAtItsDoor) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.mode);
        // Both flags must be set before Play, because the player is placed while the city starts.
        // With both set, only the gun shop's flag is used up.
        GunStore::isVisitGunStore = true;
        PlayerVehicle::isCountinue = true;
        Play(side.mode, 1, 2);
        ExpectAt(*Controller().Player, w.Find("/GunBack"));
        EXPECT_TRUE(Mission(side.mode, 2).activeSelf());
        EXPECT_FALSE(GunStore::isVisitGunStore);
        EXPECT_TRUE(PlayerVehicle::isCountinue) << "the gun shop's door comes first; the continue flag waits";
        // Being static, the flag would otherwise stay set after this scene is gone.
        PlayerVehicle::isCountinue = false;
    }
}

TEST_F(MissionDirectorTest, TheGunShopMarkerIsShownUntilTheShopHasBeenOpened) {
    Play("Crook", 0, 1);
    GameObject& marker = w.Find("/GunShop/Marker");
    EXPECT_TRUE(marker.activeSelf());
    marker.SetActive(false);
    Controller().ActiveCompletePanel(100);
    EXPECT_TRUE(marker.activeSelf()) << "each completion shows it again";

    // Set before the city loads again, so both the start and the later completion see the shop as
    // visited. Play also puts the counter back to 1, undoing the completion above.
    Prefs::SetInt("IsGunStoreVisited", 1);
    Play("Crook", 0, 1);
    EXPECT_FALSE(w.Find("/GunShop/Marker").activeSelf());
    Controller().ActiveCompletePanel(100);
    EXPECT_FALSE(w.Find("/GunShop/Marker").activeSelf());
}

TEST_F(MissionDirectorTest, AfterTheLastMissionTheCityIsOpenToRoam) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.mode);
        Play(side.mode, 0, 4);
        Controller().ActiveCompletePanel(2500);
        // With five missions the last index is 4, so a counter of 5 points past the end and no
        // mission is live.
        EXPECT_EQ(Prefs::GetInt(CounterKey(side.mode)), 5);
        // Just over Crook's wait of 2 s, the longer of the two, so the last mission is off on
        // either side.
        w.StepSeconds(2.1f);
        EXPECT_TRUE(Active("/Canvas/Complete/CampaignDone"));
        EXPECT_NE(TextAt("/Canvas/Complete/CampaignDone").find("Campaign complete"), std::string::npos);
        EXPECT_FALSE(Mission(side.mode, 4).activeSelf());

        Controller().nextlevel();
        WaitForReload();
        EXPECT_TRUE(Active("/Canvas/FreeRoam"));
        EXPECT_NE(TextAt("/Canvas/FreeRoam").find("the city is yours to roam"), std::string::npos);
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(Mission(side.mode, i).activeSelf()) << i;
        // With no mission to start, the player is still placed at the last mission's start point,
        // although that mission is switched off.
        ExpectAt(*Controller().Player, StartPoint(side.mode, 4));
        EXPECT_FALSE(Controller().HasLiveMission());
    }
}

TEST_F(MissionDirectorTest, TheDeveloperKeyCompletesTheLiveMissionOnly) {
    InputSystem& input = w.world().GetSystem<InputSystem>();
    Play("Police", 0, 4);
    input.InjectKey("F9", true);
    w.Step();
    // Releases the key after one frame, so that the second injection below is a new press.
    input.InjectKey("F9", false);
    EXPECT_EQ(Prefs::GetInt("levelPolice"), 5);
    // Each test has its own in-memory store, so no cash from another test is in this sum.
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1500);

    Play("Police", 0, 5);
    input.InjectKey("F9", true);
    w.Step();
    input.InjectKey("F9", false);
    EXPECT_EQ(Prefs::GetInt("levelPolice"), 5) << "nothing left to complete";
    EXPECT_TRUE(w.log.Contains("no live mission to complete"));
}

}  // namespace
}  // namespace sr::test
