/*
 * Runs whole fights in a loaded scene to check how fighters see, hear, approach, follow and die.
 * The gunman starts at z = 12 facing the player 20 m away at z = -8. Tests change the scene, let
 * simulated time pass so that the AI can act, and then read its target, its mode, the positions
 * and the player's health. The scene is loaded anew for every test, so changes do not carry over.
 */
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/FighterAI.h"
#include "kits/shooter/Formation.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/HitTargets.h"
#include "kits/shooter/ShooterTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace sr::test {
namespace {

class FighterTest : public ::testing::Test {
protected:
    FighterTest() {
        RegisterPhysicsTypes(w.types);
        RegisterNavTypes(w.types);
        RegisterShooterTypes(w.types);
        w.Load("shooter/skirmish.json");
        w.Step();
    }
    GameObject& Get(const char* path) { return w.Find(path); }
    // Distance on the ground plane only, so differences in height do not count.
    float Flat(vec3 a, vec3 b) { return glm::distance(vec2(a.x, a.z), vec2(b.x, b.z)); }

    TestWorld w;
};

TEST_F(FighterTest, AGunmanSeesThePlayerClosesInAndShootsHim) {
    auto& gunman = *Get("/Gunman").GetComponent<FighterAI>();
    auto& player = *Get("/Player").GetComponent<CharacterHealth>();
    // Long enough to notice the player but not to come within range, so the sighting and the first
    // damage are checked apart.
    w.StepSeconds(0.5f);
    EXPECT_EQ(gunman.target(), &Get("/Player")) << "20 m ahead, in plain view";
    EXPECT_EQ(player.health, 1000) << "out of its 10 m attack range yet";
    w.StepSeconds(6);
    const float gap = Flat(Get("/Gunman").transform().position(), Get("/Player").transform().position());
    EXPECT_LT(gap, 7) << "closed in to about its keep distance";
    EXPECT_GT(gap, 4.5f) << "and no closer";
    EXPECT_EQ(gunman.mode(), FighterMode::Attack);
    EXPECT_LT(player.health, 900) << "and hit the player";
}

TEST_F(FighterTest, AFighterBehindAWallDoesNotSeeButHearsTheShot) {
    auto& gunman = *Get("/Gunman").GetComponent<FighterAI>();
    // Yaw 0 faces +z, while the player is towards -z.
    Get("/Gunman").transform().SetRotation(EulerToQuat(vec3(0, 0, 0)));  // back to the player
    w.StepSeconds(0.5f);
    EXPECT_EQ(gunman.target(), nullptr) << "the player is behind it";
    // The player fires a shot into the ground.
    GameObject& pistol = w.world().CreateGameObject("Pistol");
    // The gun hangs under the player, so the noise leads the gunman to him and not to the pistol.
    pistol.SetParent(&Get("/Player"));
    auto* gun = pistol.AddComponent<Gun>();
    w.Step();
    // Fired straight down from 1 m up, so it strikes nobody and hearing is the only way to be
    // noticed.
    ASSERT_TRUE(gun->Attack(vec3(0, 1, -8), vec3(0, -1, 0)));
    w.StepSeconds(0.5f);
    EXPECT_EQ(gunman.target(), &Get("/Player")) << "a shot is heard 20 m away";
}

TEST_F(FighterTest, ATeammateInTheLineOfSightHidesTheEnemyUntilItStepsAside) {
    auto& gunman = *Get("/Gunman").GetComponent<FighterAI>();
    GameObject& mate = w.world().CreateGameObject("Mate");
    // Inactive until complete, so the sight range of 0 is in force before its AI first runs.
    mate.SetActive(false);
    mate.transform().SetLocalPosition(vec3(0, 0, 2));
    auto* cc = mate.AddComponent<CharacterController>();
    cc->radius = 0.35f;
    cc->height = 1.8f;
    // Half the height, which puts the capsule's bottom at the object's position, on the ground.
    cc->center = vec3(0, 0.9f, 0);
    mate.AddComponent<CharacterHealth>();
    mate.AddComponent<CharacterMotor>();
    mate.AddComponent<FighterAI>()->sightRange = 0;  // stands still, a body in the way
    mate.SetActive(true);
    w.StepSeconds(0.5f);
    EXPECT_EQ(gunman.target(), nullptr) << "the teammate stands right between";
    // The body is only 0.35 m in radius, so 2 m to the side it is well clear of the line along x =
    // 0.
    mate.transform().SetLocalPosition(vec3(2, 0, 2));
    w.StepSeconds(0.5f);
    EXPECT_EQ(gunman.target(), &Get("/Player")) << "two metres aside it no longer hides him";
}

// A beam across the gunman's line of sight at eye height hides the player;
// then something changes, and the sight line finds what a ray finds.
struct SightCase {
    const char* name;
    std::function<void(GameObject& beam, GameObject& player)> change;
    bool seen;
};

// Joins the scene fixture to the case parameter, so every case starts from a freshly loaded scene.
class FighterSightCases : public FighterTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(FighterSightCases, ABeamThatHidThePlayerHidesHimOnlyWhileItStandsInTheWay) {
    const SightCase& c = GetParam();
    auto& gunman = *Get("/Gunman").GetComponent<FighterAI>();
    GameObject& beam = w.world().CreateGameObject("Beam");
    // Spans x from -3 to 3 and y from 1.15 to 1.55, so it blocks the view at eye height without
    // touching the ground.
    beam.transform().SetLocalPosition(vec3(0, 1.35f, 2));
    beam.AddComponent<BoxCollider>()->SetSize(vec3(6, 0.4f, 0.5f));
    w.StepSeconds(0.5f);
    // Must hold first: only a player who was hidden can show that a later sighting comes from the
    // change.
    ASSERT_EQ(gunman.target(), nullptr) << "the beam hides the player";
    c.change(beam, Get("/Player"));
    w.StepSeconds(0.5f);
    EXPECT_EQ(gunman.target(), c.seen ? &Get("/Player") : nullptr) << c.name;
}

// The sight line crosses the beam halfway, at z = 2, so a sideways step by the player shifts it
// there by half. At x = 1 it passes x = 0.5, behind the beam; at x = 9 it passes x = 4.5, beyond
// the beam's end at 3.
INSTANTIATE_TEST_SUITE_P(
    Changes, FighterSightCases,
    ::testing::Values(
        SightCase{"the player steps along behind it", [](GameObject&, GameObject& p) { p.transform().SetPosition(vec3(1, 0, -8)); }, false},
        SightCase{"the player steps out from behind it", [](GameObject&, GameObject& p) { p.transform().SetPosition(vec3(9, 0, -8)); }, true},
        SightCase{"moved aside", [](GameObject& b, GameObject&) { b.transform().SetLocalPosition(vec3(8, 1.35f, 2)); }, true},
        SightCase{"switched off", [](GameObject& b, GameObject&) { b.SetActive(false); }, true},
        SightCase{"made a trigger", [](GameObject& b, GameObject&) { b.GetComponent<BoxCollider>()->SetTrigger(true); }, true},
        // Its world box still spans the line; the beam itself passes 2 m from it.
        SightCase{"turned clear of the line", [](GameObject& b, GameObject&) {
                      // Turned by 45 degrees around z, the beam's world box reaches about 2.26 m
                      // either side of x = 2, from -0.26 to 4.26. That still contains x = 0, so a
                      // test against the box alone would wrongly report the player hidden.
                      b.transform().SetLocalPosition(vec3(2, 0.5f, 2));
                      b.transform().SetLocalRotation(EulerToQuat(vec3(0, 0, 45)));
                  }, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(FighterTest, AFollowerKeepsItsSlotBehindAMovingLeader) {
    auto& leader = *Get("/Player").GetComponent<Formation>();
    // The buddy is inactive in the loaded scene and has to be switched on before it can follow.
    Get("/Buddy").SetActive(true);
    auto& buddy = *Get("/Buddy").GetComponent<Formation>();
    buddy.SetLeader(&leader);
    EXPECT_EQ(leader.followerCount(), 1);
    Get("/Gunman").SetActive(false);  // no fight: just follow

    auto& walker = *Get("/Player").GetComponent<CharacterMotor>();
    // The move stays in force until it is set again, hence the zero vector after the walk.
    walker.SetMove(vec3(1, 0, 0));
    w.StepSeconds(5);  // 12.5 m to the east
    walker.SetMove(vec3(0));
    // Gives the follower time to catch up with a slot that no longer moves.
    w.StepSeconds(3);
    EXPECT_GT(Get("/Player").transform().position().x, 10);
    EXPECT_LT(Flat(Get("/Buddy").transform().position(), buddy.SlotPosition()), 0.8f);
    EXPECT_EQ(Get("/Buddy").GetComponent<FighterAI>()->mode(), FighterMode::Follow);
    const vec3 toSlot = buddy.SlotPosition() - Get("/Player").transform().position();
    // The projection on east is below -1, so the slot lies more than 1 m to the west of the
    // leader.
    EXPECT_LT(glm::dot(toSlot, vec3(1, 0, 0)), -1) << "the slot is behind the leader, who faces east";
}

TEST_F(FighterTest, DeadFightersStopAndNoLongerShoot) {
    auto& gunman = Get("/Gunman");
    // Killed before the first step of the test, so any move or shot afterwards would come from a
    // dead fighter.
    gunman.GetComponent<CharacterHealth>()->Kill();
    auto& player = *Get("/Player").GetComponent<CharacterHealth>();
    w.StepSeconds(4);
    EXPECT_EQ(gunman.GetComponent<FighterAI>()->mode(), FighterMode::Dead);
    EXPECT_EQ(player.health, 1000);
    // The living gunman would have walked towards the player; this one must still be at its start.
    EXPECT_NEAR(gunman.transform().position().z, 12, 0.1f);
    EXPECT_NEAR(gunman.transform().position().y, 0, 0.1f) << "the body stays on the ground";
    // Shots at standing height pass over the body lying there.
    RaycastHit hit;
    // The ray runs from z = 8 to 18 at a height of 1.3 m, straight over the body at z = 12. The
    // message reads the collider only when the check fails, which is when a hit has been filled
    // in.
    EXPECT_FALSE(HitTargets::ShotHit(vec3(0, 1.3f, 8), vec3(0, 0, 1), 10, Physics::kAllLayers, nullptr, hit))
        << "stopped by " << hit.collider->gameObject().Path();
}

}  // namespace
}  // namespace sr::test
