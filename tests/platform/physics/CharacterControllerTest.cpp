/*
 * Walks a character capsule over flat ground, steps, ramps, walls, floors and trigger volumes and
 * checks where it ends up and which contacts it reports. Block and Ramp build the surroundings,
 * Character adds the hero, and Walk drives it the way a game would, with one Move and one world
 * step per tick. Tests that run through several cases share one world, so they remove the hero and
 * the obstacles after each case.
 */
#include "Recorder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sr::test {
namespace {

// Walk uses this both to turn speeds into distances and to step the world. The two must agree, or
// a speed of 2 would no longer mean 2 m/s of simulated time.
constexpr float kDt = 0.02f;

class CharacterControllerTest : public ::testing::Test {
protected:
    CharacterControllerTest() {
        RegisterPhysicsTypes(w.types);
        w.Register<Recorder>();
        Recorder::Journal().clear();
        // The top of the ground lies at y = 0 and reaches 30 m out from the origin.
        Block("Ground", vec3(0, -0.5f, 0), vec3(60, 1, 60));
    }

    // `at` is the centre of the box. The default rotation is the identity, as glm's quat
    // constructor takes w first.
    GameObject& Block(const std::string& name, vec3 at, vec3 size, quat rotation = quat(1, 0, 0, 0)) {
        GameObject& o = w.world().CreateGameObject(name);
        o.transform().SetLocalPosition(at);
        o.transform().SetLocalRotation(rotation);
        o.AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }
    // A 10 m ramp rising along +x from the ground at x = `from`.
    void Ramp(float degrees, float from) {
        // Places the centre so that the lower edge of the tilted top face lies exactly at (from,
        // 0). At 30 degrees and from = 2 the centre is about (6.58, 2.07); turning the corner (-5,
        // 0.5) and adding it leads back to (2, 0).
        float a = glm::radians(degrees);
        vec3 center(from + 5 * std::cos(a) + 0.5f * std::sin(a), 5 * std::sin(a) - 0.5f * std::cos(a), 0);
        Block("Ramp", center, vec3(10, 1, 10), glm::angleAxis(a, vec3(0, 0, 1)));
    }
    CharacterController& Character(vec3 feet) {
        GameObject& o = w.world().CreateGameObject("Hero");
        o.tag = "Player";
        o.transform().SetLocalPosition(feet);
        auto* cc = o.AddComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.8f;
        // The capsule's centre is half its height above the transform, so the transform's position
        // is that of the feet.
        cc->center = vec3(0, 0.9f, 0);
        return *cc;
    }
    // Walks at `velocity` (m/s, horizontal) for `seconds` under gravity, the
    // way a game's motor would, one Move per fixed step.
    CollisionFlags Walk(CharacterController& cc, vec3 velocity, float seconds) {
        CollisionFlags seen = CollisionFlags::None;
        float fall = 0;
        // Rounded and not cut off, because seconds / kDt in floats may land just under a whole
        // number and lose a step.
        for (int i = 0; i < int(std::lround(seconds / kDt)); ++i) {
            // On the ground a steady 1 m/s downwards keeps the capsule pressed to it, also when
            // walking down or across edges. In the air the fall speed grows by about 0.2 m/s per
            // step. isGrounded() here tells the outcome of the previous Move.
            fall = cc.isGrounded() ? -1.0f : fall - 9.81f * kDt;
            // Move takes a distance, hence the factor kDt. The flags are gathered over all steps,
            // so a brief touch is not lost.
            seen |= cc.Move((velocity + vec3(0, fall, 0)) * kDt);
            w.Step(1, kDt);
        }
        return seen;
    }

    TestWorld w;
};

TEST_F(CharacterControllerTest, WalksTheGroundClimbsLowStepsAndGentleSlopesOnly) {
    struct Case {
        const char* name;
        float step;   // height of a block from x = 2 on; 0 for none
        float slope;  // degrees of a ramp from x = 2 on; 0 for none
        float minX, maxX, minFeet, maxFeet;
    };
    // Walking 3 s at 2 m/s covers 6 m on free ground. The high step's face stands at x = 2, so a
    // capsule of radius 0.4 must stop near x = 1.6.
    const Case cases[] = {
        {"flat ground", 0, 0, 5.9f, 6.1f, 0, 0.1f},
        {"low step", 0.25f, 0, 5.9f, 6.1f, 0.25f, 0.35f},
        {"high step", 0.5f, 0, 1.5f, 1.65f, 0, 0.1f},
        {"gentle slope", 0, 30, 4.0f, 6.1f, 1.5f, 3.0f},
        {"steep slope", 0, 60, 1.3f, 2.0f, 0, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld& world = w;
        std::vector<GameObject*> extra;
        if (c.step > 0) extra.push_back(&Block("Step", vec3(7, c.step / 2, 0), vec3(10, c.step, 10)));
        if (c.slope > 0) {
            Ramp(c.slope, 2);
            extra.push_back(&w.Find("/Ramp"));
        }
        CharacterController& cc = Character(vec3(0, 0.2f, 0));
        Walk(cc, vec3(2, 0, 0), 3);
        vec3 feet = cc.transform().position();
        EXPECT_GE(feet.x, c.minX);
        EXPECT_LE(feet.x, c.maxX);
        EXPECT_GE(feet.y, c.minFeet);
        EXPECT_LE(feet.y, c.maxFeet);
        EXPECT_NEAR(feet.z, 0, 1e-3f);
        // Grounding is left open on slopes, since the steep one does not let the character stand.
        if (c.slope == 0) {
            EXPECT_TRUE(cc.isGrounded());
        }
        // The next case puts its obstacle at the same x = 2, so leftovers would stand in its way.
        world.world().Destroy(&cc.gameObject());
        for (GameObject* o : extra) world.world().Destroy(o);
        w.Step();
    }
}

TEST_F(CharacterControllerTest, StandsOnAGentleSlopeAndSlidesOffASteepOne) {
    struct Case {
        float degrees;
        bool stands;
    };
    for (Case c : {Case{30, true}, Case{60, false}}) {
        SCOPED_TRACE(c.degrees);
        Ramp(c.degrees, 0);
        GameObject& ramp = w.Find("/Ramp");
        // Dropped onto the ramp 2 m up its length.
        float a = glm::radians(c.degrees);
        CharacterController& cc = Character(vec3(2 * std::cos(a), 2 * std::sin(a) + 0.5f, 0));
        // A drop of 0.5 m takes about 0.32 s, so after 0.4 s the character has just met the ramp
        // and has not yet had time to slide off the steep one.
        Walk(cc, vec3(0), 0.4f);
        EXPECT_EQ(cc.isGrounded(), c.stands) << "on the ramp";
        Walk(cc, vec3(0), 2);
        vec3 feet = cc.transform().position();
        // Both cases end grounded: one still on the ramp, the other on the flat ground at its
        // foot.
        EXPECT_TRUE(cc.isGrounded());
        if (c.stands) {
            EXPECT_NEAR(feet.x, 2 * std::cos(a), 0.05f) << "it stays where it landed";
        } else {
            EXPECT_LT(feet.x, 0.5f) << "it slid down to the foot of the ramp";
            EXPECT_LT(feet.y, 0.3f);
        }
        w.world().Destroy(&cc.gameObject());
        w.world().Destroy(&ramp);
        w.Step();
    }
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksInto) {
    // The wall's near face is at x = 2, so the capsule's centre can get no farther than 2 - 0.4 =
    // 1.6. The lower bound below allows it to stop up to 0.15 m short.
    Block("Wall", vec3(2.5f, 1.5f, 0), vec3(1, 3, 40));
    CharacterController& cc = Character(vec3(0, 0, 0));
    CollisionFlags seen = Walk(cc, vec3(2, 0, 2), 2);
    vec3 feet = cc.transform().position();
    EXPECT_TRUE(HasFlag(seen, CollisionFlags::Sides));
    EXPECT_LE(feet.x, 2 - 0.4f + 1e-3f);
    EXPECT_GE(feet.x, 2 - 0.4f - 0.15f);
    EXPECT_NEAR(feet.z, 4, 0.1f) << "the motion along the wall is kept";
    // Of the 2 m/s in x and in z, only the part along the wall is left.
    EXPECT_NEAR(glm::length(vec2(cc.velocity().x, cc.velocity().z)), 2, 0.1f);
}

TEST_F(CharacterControllerTest, NeverFallsThroughTheFloorAndIsGroundedOnIt) {
    CharacterController& cc = Character(vec3(0, 3, 0));
    EXPECT_FALSE(HasFlag(cc.Move(vec3(0, -1, 0)), CollisionFlags::Below));
    // The floor is 1 m thick. A check of the end position alone would miss it, so this shows that
    // the whole path is swept.
    EXPECT_TRUE(HasFlag(cc.Move(vec3(0, -50, 0)), CollisionFlags::Below));
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(cc.transform().position().y, cc.skinWidth, 0.02f);
    // Placed sunk into the floor, it is pushed back out on the next move.
    {
        vec3 v = cc.transform().localPosition();
        v.y = -0.3f;
        cc.transform().SetLocalPosition(v);
    }
    cc.Move(vec3(0, -0.1f, 0));
    EXPECT_GE(cc.transform().position().y, 0);
    EXPECT_LE(cc.transform().position().y, cc.skinWidth + 0.02f);
    // A broken motion moves nothing and is reported once.
    vec3 before = cc.transform().position();
    cc.Move(vec3(std::nanf(""), 0, 0));
    cc.Move(vec3(0, std::numeric_limits<float>::infinity(), 0));
    EXPECT_EQ(cc.transform().position(), before);
    EXPECT_TRUE(w.log.Contains("not a finite motion"));
    // Jumping into a ceiling stops there.
    Block("Ceiling", vec3(0, 2.5f, 0), vec3(4, 0.2f, 4));
    EXPECT_TRUE(HasFlag(cc.Move(vec3(0, 2, 0)), CollisionFlags::Above));
    EXPECT_LE(cc.transform().position().y + 1.8f, 2.4f);
}

TEST_F(CharacterControllerTest, ItsCapsuleEntersTriggerVolumes) {
    // The zone spans x = 3 to 5 and the walk covers 8 m, so the character goes in and comes out
    // again on the far side.
    GameObject& zone = Block("Mission Start", vec3(4, 1, 0), vec3(2, 2, 2));
    zone.GetComponent<BoxCollider>()->SetTrigger(true);
    zone.AddComponent<Recorder>();
    CharacterController& cc = Character(vec3(0, 0, 0));
    Walk(cc, vec3(2, 0, 0), 4);
    // The text in brackets is the hero's name and tag as set in Character. One entry for the whole
    // crossing means that it is not repeated per step.
    EXPECT_EQ(Recorder::Count("Mission Start.Enter(Hero:Player)"), 1);
    EXPECT_EQ(Recorder::Count("Mission Start.Exit(Hero:Player)"), 1);
    EXPECT_GT(cc.transform().position().x, 7) << "a trigger does not stop it";
}

}  // namespace
}  // namespace sr::test
