/*
 * Checks that the people placed in missions carry the right components and play their part:
 * enemies count a wave down, escorts join the player, speakers only stand and talk. The cases open
 * the yard, wake a wave by activating its object, step so that it starts, and then kill through
 * CharacterHealth. The outcome shows in the wave's count, the stored cash or the fail reason.
 */
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/FighterAI.h"
#include "kits/shooter/Formation.h"
#include "kits/shooter/Inventory.h"
#include "mission/CharacterKind.h"
#include "mission/MechanismsFixture.h"
#include "mission/enemyManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/store/Prefs.h"

namespace sr::test {
namespace {

// The yard's people stand from x = 300 on, out of the player's sight: each
// enemy template in an inactive wave of its own worth 100, the two escorts
// with their meeting points 3 m in front of them, and the briefing
// speakers (the sergeant stands at the briefing among the blocks).
class MissionPeopleTest : public MechanismsFixture {};

TEST_F(MissionPeopleTest, EveryEnemyCountsItsWaveDownWhenItDiesAndIsClearedAwayFiveSecondsLater) {
    for (const char* name : {"Rival Gangster", "Rival Enforcer", "Robber", "Thug", "Police Officer", "SWAT Officer", "Gang Boss"}) {
        SCOPED_TRACE(name);
        // Opened again for each name, because a mission accepts a single result and every pass of
        // this loop completes one.
        Open();
        const std::string wavePath = std::string("/People/Wave ") + name;
        const std::string path = wavePath + "/" + name;
        w.Find(wavePath).SetActive(true);
        // The wave was inactive until now, so it needs frames to start before its count and its
        // enemy's hostility can be read.
        w.Step(2);
        GameObject& enemy = w.Find(path);
        const CharacterKind& kind = *enemy.GetComponent<CharacterKind>();
        EXPECT_TRUE(kind.isEnemy);
        EXPECT_FALSE(kind.isPlayer || kind.isPadestrain || kind.ispolice);
        EXPECT_TRUE(enemy.GetComponent<FighterAI>()->IsHostile(Player())) << "it fights the player";
        enemyManager& wave = *w.Find(wavePath).GetComponent<enemyManager>();
        EXPECT_EQ(wave.totalenemy, 1);

        // Read just before the kill and compared as a difference, so a pass does not depend on
        // what earlier waves paid. The default of 500 stands in both reads because the key may
        // still be absent: 500 then becomes 600.
        const int cash = Prefs::GetInt("PlayerCash", 500);
        enemy.GetComponent<CharacterHealth>()->Kill();
        w.Step();
        EXPECT_EQ(wave.totalenemy, 0);
        EXPECT_EQ(Prefs::GetInt("PlayerCash", 500), cash + 100) << "the last enemy of the wave completes the mission";
        w.StepSeconds(5.1f);
        EXPECT_EQ(w.CountNamed(name), 0) << "the body is cleared away";
    }
}

TEST_F(MissionPeopleTest, EscortsAreOnThePlayersSideFollowOnceMetAndTheirDeathFailsTheMission) {
    struct Case {
        const char* escort;
        const char* meeting;
        vec3 at;
        const char* reason;
        bool armed;
    };
    for (const Case& c : {Case{"Witness", "Witness Meeting", {340, 0, -3}, "The witness was killed", false},
                          Case{"The Boss", "Boss Meeting", {340, 0, 27}, "The boss was killed", true}}) {
        SCOPED_TRACE(c.escort);
        Open();
        // This wave is woken only to have a gang member who can be asked about the escort; nobody
        // in it is killed here.
        w.Find("/People/Wave Rival Gangster").SetActive(true);
        w.Step(2);
        GameObject& escort = w.Find(std::string("/People/") + c.escort);
        const FighterAI& ai = *escort.GetComponent<FighterAI>();
        EXPECT_FALSE(ai.IsHostile(Player()));
        EXPECT_TRUE(w.Find("/People/Wave Rival Gangster/Rival Gangster").GetComponent<FighterAI>()->IsHostile(escort))
            << "the gang goes for the escort";
        EXPECT_EQ(escort.GetComponent<Inventory>()->count() > 0, c.armed) << "the witness carries no gun, the boss does";

        // Reaching the meeting point is what makes the escort follow, so the leader is checked
        // after the walk and before the death.
        WalkTo(c.at);
        EXPECT_EQ(escort.GetComponent<Formation>()->leader(), Player().GetComponent<Formation>()) << "it falls in behind";
        escort.GetComponent<CharacterHealth>()->Kill();
        w.Step();
        EXPECT_EQ(FailReason(), c.reason);
    }
}

TEST_F(MissionPeopleTest, BriefingSpeakersStandWhereTheyArePutAndTalk) {
    Open();
    for (const char* path : {"/Blocks/Sergeant", "/People/Captain", "/People/Boss's Man", "/People/Boss"}) {
        SCOPED_TRACE(path);
        GameObject& speaker = w.Find(path);
        EXPECT_EQ(speaker.GetComponent<FighterAI>(), nullptr);
        EXPECT_EQ(speaker.GetComponent<CharacterHealth>(), nullptr) << "nothing to fight or to kill";
        const Collider* body = speaker.GetComponent<Collider>();
        ASSERT_NE(body, nullptr);
        EXPECT_FALSE(body->isTrigger()) << "the player cannot walk through them";
        EXPECT_EQ(speaker.GetComponent<Animator>()->currentStateName(), "Talk");
    }
    GameObject& arm = w.Find("/People/Captain/Body/Torso/ArmR");
    const vec3 at = w.Find("/People/Captain").transform().position();
    // Copied by value, as the position above is, so that the steps below cannot change what the
    // arm is compared with.
    const quat before = arm.transform().localRotation();
    w.StepSeconds(0.8f);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign means nothing, hence the abs. Below 0.99 the arm has turned by more than about 16
    // degrees.
    EXPECT_LT(std::abs(glm::dot(arm.transform().localRotation(), before)), 0.99f) << "the hand moves as they speak";
    EXPECT_NEAR(glm::distance(w.Find("/People/Captain").transform().position(), at), 0, 1e-4f);
}

TEST_F(MissionPeopleTest, TheYardRunsEveryPieceWithoutAComplaint) {
    Open();
    for (const char* wave : {"Rival Gangster", "Thug", "Gang Boss"}) w.Find(std::string("/People/Wave ") + wave).SetActive(true);
    w.StepSeconds(2);
    // Comparing with an empty list, and not just testing for emptiness, makes a failure print the
    // offending lines.
    EXPECT_EQ(Complaints(), std::vector<std::string>{});
}

}  // namespace
}  // namespace sr::test
