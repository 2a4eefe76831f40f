/*
 * Follows the single objective line on the canvas as objectives are switched on and off, by a
 * trigger, by a wave of enemies or by hand. The line shows the objective switched on most recently
 * among those still on, and is hidden when none is left or the mission has ended. The tests act on
 * the scene and then compare the whole line, with its stars and the filled-in enemy count, or
 * expect nothing at all.
 */
#include "kits/shooter/CharacterHealth.h"
#include "mission/MissionFixture.h"
#include "mission/MissionObjective.h"

#include <optional>
#include <vector>

namespace sr::test {
namespace {

// The fixture's objectives: Step1 "*Reach* the bank" (on from the start),
// Step2 "*Bags* 2 of 4" (switched on by the trigger at x = 220, which
// switches Step1 off), and the gangsters' mission 2 first wave
// "*Gunmen left:* {enemies}" over enemies e1 and e2, whose deaths call the
// one-enemy second wave.
class MissionObjectiveTest : public MissionFixture {
protected:
    // The objective line as shown, or nullopt while it is hidden.
    std::optional<std::string> Line() {
        // Hidden is kept apart from empty text, so a test can tell a line that is off from one
        // that shows nothing.
        if (!Active("/Canvas/Objective")) return std::nullopt;
        return TextAt("/Canvas/Objective");
    }
    // Sets the position outright, then steps three times so that physics can report the trigger
    // being entered.
    void WalkTo(float x, float z = 0) {
        Controller().Player->transform().SetPosition({x, 0, z});
        w.Step(3);
    }
    // Unlike a bare Kill, steps once afterwards, so the line has caught up with the new count
    // before it is read.
    void Kill(std::string_view path) {
        w.Find(path).GetComponent<CharacterHealth>()->Kill();
        w.Step();
    }
};

TEST_F(MissionObjectiveTest, TheTriggerThatSwitchesTheMissionsObjectsSwitchesTheLine) {
    Play("Crook");
    w.Step(2);
    EXPECT_EQ(Line(), "*Reach* the bank") << "the stars stay in the text; the line draws them as colour";
    WalkTo(220);
    EXPECT_FALSE(Active("/Step1"));
    EXPECT_EQ(Line(), "*Bags* 2 of 4");
    w.Find("/Step2").SetActive(false);
    EXPECT_EQ(Line(), std::nullopt) << "no objective on: the line is hidden";
}

TEST_F(MissionObjectiveTest, TheWaveCountFollowsTheKillsAndTheLineGoesWhenTheMissionEnds) {
    Play("Crook", 0, 2);
    EXPECT_EQ(Line(), "*Gunmen left:* 2") << "the wave came on after Step1, so it shows";
    Kill("/GangsterMode/Mission 2/Wave1/e1");
    EXPECT_EQ(Line(), "*Gunmen left:* 1");
    Kill("/GangsterMode/Mission 2/Wave1/e2");
    EXPECT_TRUE(Active("/GangsterMode/Mission 2/Wave2"));
    // Wave1 has run out and Wave2 has one enemy, so the 1 here is a fresh count although the text
    // equals the one before.
    EXPECT_EQ(Line(), "*Gunmen left:* 1") << "the count is the current wave's";
    Kill("/GangsterMode/Mission 2/Wave2/e3");
    ASSERT_TRUE(Controller().missionEnded());
    EXPECT_EQ(Line(), std::nullopt) << "a finished mission asks nothing more";
}

TEST_F(MissionObjectiveTest, TheLastSwitchedOnShowsAndSwitchingItOffGivesBackThePreviousOne) {
    Play("Crook");
    // Step1 is on from the start; left on, it would show again once A, B and C are all off, where
    // the table expects no line.
    w.Find("/Step1").SetActive(false);
    std::vector<GameObject*> steps;
    for (const char* text : {"A", "B", "C"}) {
        GameObject& o = w.world().CreateGameObject(std::string("Objective ") + text);
        o.AddComponent<MissionObjective>()->text = text;
        // Adding the component to an active object switches the objective on, so each is switched
        // off again and the moves start with none on.
        o.SetActive(false);
        steps.push_back(&o);
    }
    struct Move {
        int step;  // 0 A, 1 B, 2 C
        bool on;
        std::optional<std::string> line;
    };
    // With A, B and C on, switching B off leaves C showing, since B was not on top. Switching C
    // off then goes back to A, passing over B, which is already off. B switched on again counts as
    // the newest.
    const Move moves[] = {
        {0, true, "A"},  {1, true, "B"},  {2, true, "C"},          {1, false, "C"}, {2, false, "A"},
        {1, true, "B"},  {1, false, "A"}, {0, false, std::nullopt}, {2, true, "C"},
    };
    for (const Move& m : moves) {
        steps[static_cast<std::size_t>(m.step)]->SetActive(m.on);
        EXPECT_EQ(Line(), m.line) << steps[static_cast<std::size_t>(m.step)]->name << (m.on ? " on" : " off");
        // Checked before and after a step: the line must change within SetActive itself and must
        // not be changed back by the next update.
        w.Step();
        EXPECT_EQ(Line(), m.line) << "and it stays so";
    }
    // C is the one objective still on at the end of the table, so destroying it must empty the
    // line just as switching it off would.
    w.world().Destroy(steps[2]);
    w.Step();
    EXPECT_EQ(Line(), std::nullopt) << "a removed objective leaves the line";
}

TEST_F(MissionObjectiveTest, AControllerWithoutALineIsNamed) {
    Play("Crook");
    // Taken away before the stray objective gets its first step, so that the warning names the
    // object by its path.
    Controller().objectiveText = nullptr;
    GameObject& o = w.world().CreateGameObject("Stray");
    o.AddComponent<MissionObjective>()->text = "*Find* the car";
    w.Step();
    EXPECT_TRUE(w.log.Contains("MissionObjective on '/Stray': the controller has no objectiveText"));
}

}  // namespace
}  // namespace sr::test
