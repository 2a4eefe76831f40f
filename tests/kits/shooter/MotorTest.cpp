/*
 * Checks how a character moves, turns, jumps, aims and dies, judged by where its transforms end
 * up. Orders are given to the motor, the world is stepped for a while, and position, facing and
 * limb angles are read back from the Hero's objects. Several tests let the motion settle before
 * measuring, because turning and animation take time.
 */
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/ShooterTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class MotorTest : public ::testing::Test {
protected:
    MotorTest() {
        RegisterPhysicsTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterShooterTypes(w.types);
        w.Load("shooter/yard.json");
        w.Step();
        motor = w.Find("/Hero").GetComponent<CharacterMotor>();
    }
    vec3 At() { return w.Find("/Hero").transform().position(); }
    // Angles can come back on either side of a full turn, so callers pass them through
    // std::remainder with 360, which maps 350 to -10, for instance.
    float PitchOf(const char* path) { return w.Find(path).transform().localEulerAngles().x; }

    TestWorld w;
    CharacterMotor* motor = nullptr;
};

TEST_F(MotorTest, WalksRunsAndTurnsTowardWhereItGoes) {
    struct Case {
        vec3 direction;
        bool run;
        float metresPerSecond;
    };
    // The length of the direction scales the speed: 0.3 of the 2.5 m/s walk gives 0.75 m/s.
    const Case cases[] = {{vec3(1, 0, 0), false, 2.5f}, {vec3(0, 0, -1), true, 5.5f}, {vec3(0.3f, 0, 0), false, 0.75f}};
    for (const Case& c : cases) {
        motor->SetMove(c.direction, c.run);
        w.StepSeconds(0.5f);  // turn and settle
        const vec3 from = At();
        // Measuring over one second makes the distance travelled equal to the speed in metres per
        // second.
        w.StepSeconds(1);
        const vec3 travelled = At() - from;
        EXPECT_NEAR(glm::length(travelled), c.metresPerSecond, 0.15f) << "run " << c.run;
        EXPECT_GT(glm::dot(glm::normalize(travelled), glm::normalize(c.direction)), 0.99f);
        EXPECT_GT(glm::dot(w.Find("/Hero").transform().forward(), glm::normalize(c.direction)), 0.99f)
            << "faces the way it walks";
        EXPECT_TRUE(motor->isGrounded());
        EXPECT_NEAR(At().y, 0.08f, 0.05f) << "feet stay on the ground";
    }
}

TEST_F(MotorTest, AMotorThatDoesNotDriveOnlyTurnsAndAnimatesFromHowItIsMoved) {
    motor->drivesPosition = false;
    motor->SetMove(vec3(-1, 0, 0));
    const vec3 start = At();
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        // Carried north at 2 m/s by someone else (a navmesh agent).
        w.Find("/Hero").transform().SetPosition(At() + vec3(0, 0, 2 * TestWorld::kFrame));
        // Steps after the object has been carried, so the motor can work out its speed from the
        // change in position.
        w.Step();
        widest = std::max(widest, std::abs(std::remainder(PitchOf("/Hero/Body/LegL"), 360.0f)));
    }
    // Only x is compared, since the carrying itself changes z.
    EXPECT_NEAR(At().x, start.x, 1e-4f) << "the motor's own move does not move it";
    EXPECT_NEAR(motor->speed(), 2, 0.05f);
    EXPECT_GT(widest, 8) << "the legs swing at the speed it is carried";
    EXPECT_GT(glm::dot(w.Find("/Hero").transform().forward(), vec3(-1, 0, 0)), 0.99f) << "it turns toward its move";
}

TEST_F(MotorTest, LegsSwingWhileWalkingAndArmsComeUpToAim) {
    motor->SetMove(vec3(0, 0, 1));
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        w.Step();
        widest = std::max(widest, std::abs(std::remainder(PitchOf("/Hero/Body/LegL"), 360.0f)));
    }
    EXPECT_GT(widest, 8) << "a walk cycle swings the legs";

    motor->SetMove(vec3(1, 0, 0));
    // Move and aim point different ways on purpose, to show that the aim decides the facing while
    // the move still decides the path.
    motor->SetAim(true, vec3(0, 0, -1));
    const vec3 from = At();
    w.StepSeconds(1);
    EXPECT_GT(glm::dot(w.Find("/Hero").transform().forward(), vec3(0, 0, -1)), 0.99f) << "aiming faces the aim";
    // Two metres in one second is slower than the 2.5 m/s walk.
    EXPECT_NEAR(glm::length(At() - from), 2, 0.3f) << "at aiming speed, sideways";
    EXPECT_NEAR(std::remainder(PitchOf("/Hero/Body/Torso/ArmR"), 360.0f), -90, 1);
}

TEST_F(MotorTest, JumpsOffTheGroundAndLandsAgain) {
    motor->Jump();
    float highest = 0;
    for (int i = 0; i < 90; ++i) {
        w.Step();
        // The peak has to be tracked every frame, because by the end of the loop the character is
        // back on the ground.
        highest = std::max(highest, At().y);
    }
    EXPECT_GT(highest, 0.8f) << "4.5 m/s up clears about a metre";
    EXPECT_TRUE(motor->isGrounded());
    EXPECT_NEAR(At().y, 0.08f, 0.05f);
}

TEST_F(MotorTest, ADeadCharacterStopsAndFallsOver) {
    motor->SetMove(vec3(1, 0, 0), true);
    // Gets the character running first, so that death has to stop a motion already under way.
    w.StepSeconds(0.3f);
    w.Find("/Hero").GetComponent<CharacterHealth>()->Kill();
    // Orders the run again after death, so a fresh order is shown to be ignored as well.
    motor->SetMove(vec3(1, 0, 0), true);
    const vec3 at = At();
    w.StepSeconds(1);
    EXPECT_LT(glm::length(At() - at), 0.05f) << "the dead do not walk";
    EXPECT_NEAR(std::remainder(PitchOf("/Hero/Body"), 360.0f), -90, 1) << "the body lies flat";
    EXPECT_TRUE(motor->dead());
}

}  // namespace
}  // namespace sr::test
