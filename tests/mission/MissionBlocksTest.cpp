/*
 * Walks the player up to one building block at a time and checks what it switches on, switches off
 * or shows. Each test opens the yard with Open, moves with WalkTo to the block's place on the
 * line, then reads the outcome from scene objects by path or from the controller.
 */
#include "mission/MechanismsFixture.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace sr::test {
namespace {

// The yard's building blocks stand along x = -60, 20 m apart: an objective
// beacon (z = 0) that switches "Beacon Next" on and itself off, a briefing
// point (20) with the sergeant 3 m beyond it, two bank bags (40, the first
// reveals the second), a door (60) and a fail zone (80).
class MissionBlocksTest : public MechanismsFixture {
protected:
    std::string TextOf(std::string_view path) { return w.Find(path).GetComponent<Text>()->text; }
};

TEST_F(MissionBlocksTest, TheBeaconSwitchesTheNextStepOnAndGoes) {
    Open();
    WalkTo({-60, 0, 0});
    EXPECT_TRUE(Active("/Blocks/Beacon Next"));
    EXPECT_FALSE(Active("/Blocks/Objective"));
}

TEST_F(MissionBlocksTest, TheBriefingPointOpensItsConversationAndTheLastLineMovesTheMissionOn) {
    Open();
    WalkTo({-60, 0, 20});
    EXPECT_TRUE(Active("/Canvas/Dialogue"));
    w.StepSeconds(1);
    EXPECT_EQ(TextOf("/Canvas/Dialogue/Heading"), "Sergeant");
    EXPECT_EQ(TextOf("/Canvas/Dialogue/Text"), "Three corners, rookie.");
    // One continue is enough to close the panel, since the line on show is the last.
    Controller().ConversationContinue();
    w.Step();
    EXPECT_FALSE(Active("/Canvas/Dialogue"));
    EXPECT_TRUE(Active("/Blocks/Briefed"));
    EXPECT_FALSE(Active("/Blocks/Briefing")) << "the point goes; the speaker stays";
    EXPECT_TRUE(Active("/Blocks/Sergeant"));
}

TEST_F(MissionBlocksTest, ABankBagOffersThePickButtonAndTakingItRevealsTheNext) {
    Open();
    WalkTo({-60, 0, 40});
    EXPECT_TRUE(Active("/Canvas/Pick"));
    // PickItem takes no argument, so this pins down which bag the controller holds before it is
    // taken.
    EXPECT_EQ(Controller().CashObj.get(), &w.Find("/Blocks/Bag 1"));
    Controller().PickItem();
    w.Step();
    EXPECT_FALSE(Active("/Blocks/Bag 1"));
    EXPECT_TRUE(Active("/Blocks/Bag 2"));
}

TEST_F(MissionBlocksTest, TheDoorSwingsOpenWhenThePlayerWalksUpAndLeavesTheWayClear) {
    Open();
    // Looks through the doorway from its far side: the ray starts at z = 64 and runs 8 m towards
    // -z, ending at 56, so it crosses the door at 60. Triggers are ignored, and an empty name
    // means nothing was hit.
    auto firstHit = [&]() -> std::string {
        RaycastHit hit;
        if (!Physics::Raycast({-60.3f, 1.2f, 64}, {0, 0, -1}, hit, 8, Physics::kAllLayers, QueryTriggers::Ignore)) return "";
        return hit.collider->gameObject().name;
    };
    EXPECT_EQ(firstHit(), "Panel") << "shut, the door fills the doorway";
    EXPECT_FALSE(w.Find("/Blocks/Door").GetComponent<Animator>()->enabled());
    WalkTo({-60, 0, 58});
    EXPECT_TRUE(w.Find("/Blocks/Door").GetComponent<Animator>()->enabled());
    // At z = 58 the player stands within the ray's span of 64 to 56, so the player moves clear
    // before the second look.
    WalkTo({-70, 0, 50});
    w.StepSeconds(1.5f);
    EXPECT_EQ(firstHit(), "") << "open, the doorway is clear";
}

TEST_F(MissionBlocksTest, TheFailZoneFailsThePlayerWhoWalksIn) {
    Open();
    WalkTo({-60, 0, 80});
    EXPECT_EQ(FailReason(), "You walked into the rival's turf");
}

}  // namespace
}  // namespace sr::test
