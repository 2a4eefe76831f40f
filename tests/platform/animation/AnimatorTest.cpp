#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/core/DataError.h"
#include "platform/core/TypeRegistry.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sr::test {
namespace {

// A component with a number behind a setter, the way UI and render
// components expose their opacity, and a text field that is no number.
class Lamp : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Lamp";
    static void Reflect(TypeBuilder<Lamp>& t) {
        t.property("brightness", &Lamp::brightness, &Lamp::SetBrightness).field("hue", &Lamp::hue);
    }
    float brightness() const { return brightness_; }
    void SetBrightness(float b) {
        brightness_ = b;
        ++writes;
    }
    std::string hue = "warm";
    int writes = 0;

private:
    float brightness_ = -1;
};

// Whether two rotations are the same turn (either sign of the quaternion).
::testing::AssertionResult SameTurn(quat actual, vec3 expectedEuler) {
    float d = std::abs(glm::dot(actual, EulerToQuat(expectedEuler)));
    if (d > 0.9999f) return ::testing::AssertionSuccess();
    vec3 e = QuatToEuler(actual);
    return ::testing::AssertionFailure() << "rotation is (" << e.x << ", " << e.y << ", " << e.z << ")";
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        RegisterAnimationTypes(world.types);
        world.Register<Lamp>();
    }
    Animator& AnimatorOf(std::string_view path) { return *world.Find(path).GetComponent<Animator>(); }
    // The controller files of the game live in assets/; the scenes here are fixtures.
    TestWorld world{SIRENROW_ASSETS};
};

TEST_F(AnimatorTest, AnObjectDestroyedThisFrameIsNotPosedAgain) {
    world.Load("animation/door.json");
    AnimatorOf("/Door").SetEnabled(true);
    world.world().Destroy(&world.Find("/Door"));
    world.Step();
    EXPECT_FALSE(world.log.Contains("no child")) << "its children are on their way out with it";
}

TEST_F(AnimatorTest, DoorOpensWhenItsAnimatorIsEnabledAndHoldsItsPoseWhenDisabled) {
    world.Load("animation/door.json");
    world.Step(30);
    Transform& hinge = world.Find("/Door/Hinge").transform();
    EXPECT_TRUE(SameTurn(hinge.localRotation(), vec3(0)));

    Animator& door = AnimatorOf("/Door");
    door.SetEnabled(true);
    EXPECT_EQ(door.currentStateName(), "Open");
    world.StepSeconds(0.25f);
    EXPECT_TRUE(SameTurn(hinge.localRotation(), vec3(0, -30, 0)));
    world.StepSeconds(1.0f);
    EXPECT_TRUE(SameTurn(hinge.localRotation(), vec3(0, -100, 0)));
    // The panel swings with its hinge.
    EXPECT_NEAR(world.Find("/Door/Hinge/Panel").transform().position().x, 5 + 0.5f * std::cos(glm::radians(100.0f)), 1e-3f);

    // Disabled half way through a replay: the pose stays where it was.
    door.Play("Closed");
    world.Step();
    EXPECT_TRUE(SameTurn(hinge.localRotation(), vec3(0)));
    door.Play("Open");
    world.StepSeconds(0.25f);
    door.SetEnabled(false);
    world.StepSeconds(1.0f);
    EXPECT_TRUE(SameTurn(hinge.localRotation(), vec3(0, -30, 0)));
    // Enabled again: the default state from its start.
    door.SetEnabled(true);
    EXPECT_FLOAT_EQ(door.stateTime(), 0);
    world.Step();
    EXPECT_TRUE(SameTurn(hinge.localRotation(), vec3(0, -30 * TestWorld::kFrame / 0.25f, 0)));
}

TEST_F(AnimatorTest, PersonWalksRunsFlinchesAndDiesOnItsParameters) {
    world.Load("animation/person.json");
    Animator& person = AnimatorOf("/Pedestrian");
    Transform& leftLeg = world.Find("/Pedestrian/Body/LeftLeg").transform();
    Transform& body = world.Find("/Pedestrian/Body").transform();
    EXPECT_EQ(person.currentStateName(), "Walk");
    struct Sample {
        float at;
        float legPitch;
    };
    // The walk cycle swings the leg 25 degrees each way once a second, and loops.
    for (Sample s : {Sample{0.25f, 0}, Sample{0.5f, -25}, Sample{0.75f, 0}, Sample{1.0f, 25}, Sample{1.5f, -25}}) {
        world.StepSeconds(s.at - float(world.world().time().time));
        EXPECT_TRUE(SameTurn(leftLeg.localRotation(), vec3(s.legPitch, 0, 0))) << "at " << s.at;
    }
    // Breaking into a run leans the body forward over the transition's 0.2 s cross-fade.
    person.SetBool("Run", true);
    world.Step();
    EXPECT_EQ(person.currentStateName(), "Run");
    EXPECT_TRUE(SameTurn(body.localRotation(), vec3(0)));
    world.Step(6);
    EXPECT_TRUE(SameTurn(body.localRotation(), vec3(6, 0, 0)));
    world.Step(6);
    EXPECT_TRUE(SameTurn(body.localRotation(), vec3(12, 0, 0)));
    person.SetBool("Run", false);
    world.StepSeconds(0.5f);
    EXPECT_TRUE(SameTurn(body.localRotation(), vec3(0)));

    struct Step {
        const char* parameter;
        bool value;
        const char* state;
    };
    const Step steps[] = {
        {"Run", true, "Run"},     {"GetHit", true, "GetHit"}, {"GetHit", false, "Run"}, {"Run", false, "Walk"},
        {"Walk", false, "Idle"},  {"Walk", true, "Walk"},     {"Death", true, "Death"},
        {"GetHit", true, "Death"},  // a dead body does not flinch
    };
    for (const Step& s : steps) {
        person.SetBool(s.parameter, s.value);
        EXPECT_EQ(person.GetBool(s.parameter), s.value);
        world.Step();
        EXPECT_EQ(person.currentStateName(), s.state) << s.parameter << " = " << s.value;
    }
    world.StepSeconds(1.0f);
    EXPECT_TRUE(SameTurn(body.localRotation(), vec3(-90, 0, 5)));  // lying on its back
    EXPECT_EQ(person.currentStateName(), "Death");
}

TEST_F(AnimatorTest, NumberFieldsAnimateThroughReflectionAndExitTimesChainStates) {
    world.Load("animation/lamp.json");
    Animator& animator = AnimatorOf("/Lamp");
    Lamp& lamp = *world.Find("/Lamp").GetComponent<Lamp>();
    world.Step();
    EXPECT_FLOAT_EQ(lamp.brightness(), 0);
    int writes = lamp.writes;
    EXPECT_GT(writes, 0);  // through the setter, not around it

    animator.SetBool("On", true);
    world.Step();
    EXPECT_EQ(animator.currentStateName(), "Flash");
    world.StepSeconds(0.25f);  // speed 2: half way
    EXPECT_NEAR(lamp.brightness(), 0.5f, 0.02f);
    EXPECT_NEAR(world.Find("/Lamp/Shade").transform().localScale().x, 1.5f, 0.02f);
    world.StepSeconds(0.3f);  // past its end: the exit time moves on
    EXPECT_EQ(animator.currentStateName(), "Glow");

    // Normal time stands still when the game is paused; real time does not.
    float held = lamp.brightness();
    world.world().time().timeScale = 0;
    world.StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(lamp.brightness(), held);
    animator.updateMode = AnimatorUpdateMode::UnscaledTime;
    world.StepSeconds(0.2f);
    EXPECT_NE(lamp.brightness(), held);
    world.world().time().timeScale = 1;

    // The text field cannot be animated: said once, and the number track still runs.
    auto lines = world.log.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Lamp.hue is not a number") != std::string::npos; }),
              1);
    animator.SetBool("On", false);
    world.Step();
    EXPECT_EQ(animator.currentStateName(), "Dark");
    EXPECT_FLOAT_EQ(lamp.brightness(), 0);
}

TEST_F(AnimatorTest, UnknownNamesAndMissingTargetsAreReportedOnceAndChangeNothing) {
    world.Load("animation/door.json");
    Animator& door = AnimatorOf("/Door");
    door.SetEnabled(true);
    for (int i = 0; i < 3; ++i) {
        door.Play("Slam");
        door.SetBool("Locked", true);
        EXPECT_FALSE(door.GetBool("Locked"));
        world.Step();
    }
    EXPECT_EQ(door.currentStateName(), "Open");
    auto lines = world.log.Lines();
    auto count = [&](std::string_view text) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("no state \"Slam\" to play (states: \"Closed\", \"Open\")"), 1);
    EXPECT_EQ(count("no parameter \"Locked\" to set"), 1);

    // A hinge that is not there: the door reports it and carries on.
    world.world().Destroy(&world.Find("/Door/Hinge"));
    world.Step();
    door.Play("Closed");
    world.Step(3);
    lines = world.log.Lines();
    EXPECT_EQ(count("no child \"Hinge\" under /Door"), 1);

    // No controller at all.
    auto* bare = world.world().CreateGameObject("Bare").AddComponent<Animator>();
    bare->Play("Anything");
    world.Step();
    EXPECT_TRUE(world.log.Contains("no controller"));
}

TEST_F(AnimatorTest, BadControllerDataFailsTheLoadNamingTheField) {
    struct Case {
        const char* fixture;
        const char* mentions;
    };
    for (Case c : {Case{"animation/broken.json", "track 0: key 0: value: expected a list of 3 numbers"},
                   Case{"animation/missing.json", "templates/controllers/gate.json"}}) {
        try {
            world.Load(c.fixture);
            ADD_FAILURE() << c.fixture << " loaded";
        } catch (const DataError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
            EXPECT_NE(what.find("controller"), std::string::npos) << what;
            EXPECT_NE(what.find("gate"), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace sr::test
