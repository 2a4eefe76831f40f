/*
 * Runs MissionAudit over a campaign with faults put in on purpose and compares its messages word
 * for word. The fixture loads the scene, Check audits the police side, and the test uses the
 * message prefixes to split the result into one group for the campaign and one for each mission.
 * Each group must match its expected list exactly, so a missed fault and a false alarm both fail.
 */
#include "app/AllTypes.h"
#include "mission/MissionAudit.h"
#include "mission/PoliceManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sr::test {
namespace {

// A field of 80 m with a fenced pen at (30, 30), and seven police missions,
// each right or wrong in its own way (fixtures/mission/audit.json).
class MissionAuditTest : public ::testing::Test {
protected:
    MissionAuditTest() {
        RegisterAllTypes(w.types);
        w.Load("mission/audit.json");
    }
    // Takes the missions from the PoliceManager's own Levels, so the audit gets them in the
    // director's order, which the expected prefixes rely on.
    std::vector<std::string> Check() {
        GameObject& side = w.Find("/PoliceMode");
        return MissionAudit(w.types, "Police").CheckCampaign(side, side.GetComponent<PoliceManager>()->Levels);
    }
    TestWorld w;
};

const std::string kNoObjective =
    "no objective line when it starts: no MissionObjective with a text is active when it starts";

// Counts missions from one but keeps the zero-based index for Levels: index 2 with "Fenced" gives
// Police mission 3 "Fenced" (Levels[2]). With an empty `what` only the prefix is left, which the
// test uses as its filter.
std::string Problem(int index, const std::string& mission, const std::string& what) {
    return "Police mission " + std::to_string(index + 1) + " \"" + mission + "\" (Levels[" + std::to_string(index) +
           "]): " + what;
}

TEST_F(MissionAuditTest, NamesWhatStopsEachMissionAndNothingElse) {
    struct Case {
        std::string mission;
        std::vector<std::string> problems;
    };
    // Entries must stand in the order of the director's Levels, because an entry's position
    // becomes both the mission number and the Levels index. The distances in the texts match
    // MissionAudit's limits: 2 m is kOnNavMesh, 1 m is kOnSidewalk.
    const Case cases[] = {
        // Briefing, objective switch, chained waves ending in a counted van, a
        // sniper perch whose briefing only the script reaches, a chain of bags.
        {"Winnable", {}},
        {"Silent", {"no briefing opens it: no Conversation with lines is active when it starts", kNoObjective}},
        {"Fenced",
         {"trigger \"Inside\" (IndicatorTrigger) at (30.0, 0.0, 30.0) cannot be reached from the StartPoint on the "
          "navmesh",
          "trigger \"Floating\" (IndicatorTrigger) at (0.0, 10.0, 0.0) is not on the navmesh "
          "(nothing within 2 m of its floor) and no scripted start takes the player there"}},
        {"Bad Waves",
         {"wave \"Wave\" lists \"Wave/Thug\" twice, so its count never reaches 0",
          "wave \"Wave\" lists \"Wave/Bystander\", which is neither a character with CharacterKind isEnemy "
          "nor a vehicle with CarHealth isCount, so its end is never counted",
          "wave \"Wave\" lists /PoliceMode/Winnable/Wave 1/Thug, which is not part of the mission",
          "wave \"Empty Wave\" lists no enemies (PoliceEnemy is empty), so it can never end",
          "wave \"Empty Wave\" goes on to another object (isNwxtWave or isHelicopter) but its nextWave is empty",
          "\"Lurker\" is a mission enemy that no wave lists: its end would count down whichever wave is current"}},
        {"Dead End",
         {kNoObjective, "objective \"Marker\" has no text",
          "\"Closing\" (Conversation) is never switched on: nothing in the chain from its start enables it or an "
          "object above it",
          "the chain from its start reaches no completion (a briefing with isLevelComplete, or a last wave); "
          "it reaches \"Briefing\" (Conversation)"}},
        {"Unpaid", {"\"Briefing\" (Conversation) completes it with no reward (0)"}},
        {"Misplaced",
         {"its first child is \"Spawn\", not the StartPoint",
          "its StartPoint (0.0, 5.0, 0.0) is not on a sidewalk (no walkable navmesh within 1 m)",
          "briefing \"Briefing\" line 1 has no speaker",
          "trigger \"Briefing\" (Conversation) has no trigger collider on its object, "
          "so the player can never set it off"}},
    };
    const std::vector<std::string> found = Check();
    // Picks the messages that begin with the prefix and cuts it off. Sorting here and on the
    // expected side makes the order of the checks irrelevant, while a message reported twice still
    // shows as a difference.
    auto startingWith = [&](const std::string& prefix) {
        std::vector<std::string> some;
        for (const std::string& p : found)
            if (p.starts_with(prefix)) some.push_back(p.substr(prefix.size()));
        std::sort(some.begin(), some.end());
        return some;
    };
    // Seven missions fall short of kMinimumMissions, so this message is due; adding a mission to
    // the fixture changes its count.
    EXPECT_EQ(startingWith("Police campaign (/PoliceMode): "),
              std::vector<std::string>{"its director's Levels lists 7 missions; it needs at least 10"});
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].mission);
        std::vector<std::string> expected = cases[i].problems;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(startingWith(Problem(i, cases[i].mission, "")), expected);
    }
}

}  // namespace
}  // namespace sr::test
