#include "kits/shooter/PlayerInput.h"
#include "mission/Conversation.h"
#include "mission/MissionFixture.h"

namespace sr::test {
namespace {

// The gangsters' mission 1 holds a briefing of two lines ("Boss": "Go,
// señor", "Vic": "On it") typed at 0.1 s a character, which switches the
// mission's wave on and its marker off when it ends.
class ConversationTest : public MissionFixture {
protected:
    ConversationTest() {
        Play("Crook", 0, 1);
        // Until the first physics step the player's collider is not in the
        // world yet, and one that appears inside a trigger never entered it.
        w.Step(2);
        briefing = w.Find("/GangsterMode/Mission 1/Briefing").GetComponent<Conversation>();
    }
    // Walks in and stops on the frame the briefing reacts (or a few frames later if it does not).
    void Enter(GameObject& who) {
        who.transform().SetPosition(briefing->transform().position());
        for (int frame = 0; frame < 6; ++frame) {
            w.Step();
            if (Active("/Canvas/Dialogue") || Active("/Canvas/SniperPopup") || !briefing->gameObject().activeSelf()) return;
        }
    }
    void Leave(GameObject& who) {
        who.transform().SetPosition({0, 0, -60});
        w.Step(4);
    }
    std::string Heading() { return TextAt("/Canvas/Dialogue/Heading"); }
    std::string Line() { return TextAt("/Canvas/Dialogue/Text"); }
    bool Ended() {
        return !briefing->gameObject().activeSelf() && Active("/GangsterMode/Mission 1/Wave") &&
               !Active("/GangsterMode/Mission 1/Marker");
    }

    Conversation* briefing = nullptr;
};

TEST_F(ConversationTest, TheControllerDrivesTheBriefingThatRegisteredLast) {
    EXPECT_EQ(Controller().conversation.get(), briefing);
    EXPECT_EQ(briefing->conversationHeading.get(), Controller().ConversationHeadingText.get());
    EXPECT_EQ(briefing->Motor.get(), w.Find("/Crook 0").GetComponent<PlayerInput>());
}

TEST_F(ConversationTest, LinesAreTypedOneCharacterAtATimeAndContinueCutsThemShort) {
    GameObject& stranger = w.world().CreateGameObject("Stranger");
    stranger.AddComponent<CapsuleCollider>();
    Enter(stranger);
    EXPECT_FALSE(Active("/Canvas/Dialogue")) << "only the player opens it";

    Enter(*Controller().Player);
    EXPECT_TRUE(Active("/Canvas/Dialogue"));
    w.StepSeconds(0.15f);
    EXPECT_EQ(Heading(), "");
    w.StepSeconds(0.1f);
    EXPECT_EQ(Heading(), "Boss");
    EXPECT_EQ(Line(), "G");
    w.StepSeconds(0.5f);
    EXPECT_EQ(Line(), "Go, se") << "whole characters only";
    w.StepSeconds(0.1f);
    EXPECT_EQ(Line(), "Go, señ");

    Controller().ConversationContinue();
    EXPECT_EQ(Line(), "Go, señ") << "the partial line stays for the pause";
    w.StepSeconds(0.15f);
    EXPECT_EQ(Line(), "Go, señ");
    w.StepSeconds(0.1f);
    EXPECT_EQ(Heading(), "Vic");
    EXPECT_EQ(Line(), "O");
    w.StepSeconds(1);
    EXPECT_EQ(Line(), "On it") << "the rest of the first line is never typed";

    Controller().ConversationContinue();
    EXPECT_FALSE(Active("/Canvas/Dialogue")) << "the end comes at once";
    EXPECT_TRUE(Ended());
    EXPECT_FALSE(Controller().missionEnded()) << "an opening briefing completes nothing";
}

TEST_F(ConversationTest, AClosingBriefingWithNoLinesCompletesTheMissionOnEntry) {
    briefing->notifier.clear();
    briefing->isLevelComplete = true;
    briefing->levelCash = 700;
    Enter(*Controller().Player);
    EXPECT_FALSE(Active("/Canvas/Dialogue"));
    EXPECT_TRUE(Ended());
    EXPECT_EQ(Prefs::GetInt("PlayerCash"), 1200);
    EXPECT_EQ(Prefs::GetInt("levelGangster"), 2);
}

TEST_F(ConversationTest, ASniperBriefingOpensOnlyWithTheSniperInHand) {
    briefing->isSniperLevel = true;
    PlayerInput& input = *w.Find("/Crook 0").GetComponent<PlayerInput>();
    for (int weapon : {0, 2}) {
        SCOPED_TRACE(weapon);
        input.EquipWeapon(weapon);
        Enter(*Controller().Player);
        EXPECT_TRUE(Active("/Canvas/SniperPopup"));
        EXPECT_FALSE(Active("/Canvas/Dialogue"));
        w.Find("/Canvas/SniperPopup").SetActive(false);
        Leave(*Controller().Player);
    }
    input.EquipWeapon(Conversation::kSniperWeapon);
    Enter(*Controller().Player);
    EXPECT_FALSE(Active("/Canvas/SniperPopup"));
    EXPECT_TRUE(Active("/Canvas/Dialogue"));
}

}  // namespace
}  // namespace sr::test
