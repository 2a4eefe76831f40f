/*
 * Runs scripted input through a stepped world and checks what game code reads from Input in each
 * frame. Script() builds an InputScript component from JSON, the script injects its events as time
 * passes, and an InputRecorder component stores one Frame per Update. Tests then compare the
 * recorded frames with the times in the script. The last, table-driven test feeds in faulty
 * scripts and checks that the error message names the place and the problem.
 */
#include "platform/core/DataError.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/InputTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace sr::test {
namespace {

// Notes, frame by frame, what the game would read from Input.
class InputRecorder : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "InputRecorder";
    static void Reflect(TypeBuilder<InputRecorder>&) {}

    struct Frame {
        std::int64_t number = 0;
        std::map<std::string, std::string> keys;  // "down", "held", "up" per key seen
        bool lookHeld = false, clickHeld = false;
        vec2 mouse{0}, mouseAxes{0}, axes{0};
        int touches = 0;
    };

    void Update() override {
        Frame f;
        f.number = world().time().frameCount;
        for (const char* k : {"W", "Space", "Left Shift"}) {
            // The order of these checks matters: a key also counts as held in the frame in which
            // it goes down, so "held" is left for the frames after the press.
            if (Input::GetKeyDown(k)) f.keys[k] = "down";
            else if (Input::GetKeyUp(k)) f.keys[k] = "up";
            else if (Input::GetKey(k)) f.keys[k] = "held";
        }
        f.lookHeld = Input::GetMouseButton(1);
        f.clickHeld = Input::GetMouseButton(0);
        f.mouse = Input::mousePosition();
        f.mouseAxes = vec2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
        f.axes = vec2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
        f.touches = Input::touchCount();
        frames.push_back(f);
    }

    // The frames in which `key` read `state`.
    std::vector<std::int64_t> FramesWhere(const std::string& key, const std::string& state) const {
        std::vector<std::int64_t> out;
        // A key that was idle in a frame has no entry there, so such frames match no state.
        for (const Frame& f : frames)
            if (auto it = f.keys.find(key); it != f.keys.end() && it->second == state) out.push_back(f.number);
        return out;
    }

    std::vector<Frame> frames;
};

class InputScriptTest : public ::testing::Test {
protected:
    InputScriptTest() {
        // The InputScript type must be known before Script() builds an object that names it.
        RegisterInputTypes(w.types);
        w.Register<InputRecorder>();
        recorder = w.world().CreateGameObject("Recorder").AddComponent<InputRecorder>();
    }

    // Loads a script object as a --script file would be: persistent.
    InputScript& Script(const std::string& events) {
        // The events are wrapped in a scene with a single object. "script.json" is the source name
        // that the error tests expect to find in messages, and a DataError from here passes
        // through to the caller.
        auto doc = Template::ParseText(
            R"({"name": "Script", "objects": [{"name": "Script", "components": [{"type": "InputScript", "events": )" +
                events + "}]}]}",
            "script.json", "script.json");
        ObjectBuilder builder(w.world(), w.scenes().templates());
        auto roots = builder.BuildAll(*doc);
        // Taken before `roots` is moved away; the object itself stays in place when its ownership
        // goes to the world, so the reference remains usable.
        GameObject& root = *roots.front();
        w.world().Commit(std::move(roots), w.world().PersistentScene());
        return *root.GetComponent<InputScript>();
    }

    TestWorld w;
    InputRecorder* recorder = nullptr;
};

// The script starts in frame 1 at 1/60 s: an event due at t is injected in
// the first frame whose elapsed time reaches t and read in the frame after.
TEST_F(InputScriptTest, KeysGoDownAtTheirTimeAndStayHeldForTheirHold) {
    // At 1/60 s, 0.5 s is 30 frames: W is injected in frame 31 and read as down in frame 32. Its
    // hold ends at 1.5 s, so it is up in frame 92 and held for the 59 frames between. The third
    // entry ends at 1.2 s, inside that hold. Key names are matched without regard to case.
    InputScript& script = Script(R"([
        { "at": 0.5, "key": "W", "hold": 1.0 },
        { "at": 0.5, "key": "space" },
        { "at": 1.0, "key": "w", "hold": 0.2 },
        { "at": 2.0, "key": "Left Shift", "hold": 0.25 } ])");
    w.Step(160);

    EXPECT_EQ(recorder->FramesWhere("W", "down"), std::vector<std::int64_t>{32}) << "0.5 s after the start";
    EXPECT_EQ(recorder->FramesWhere("W", "up"), std::vector<std::int64_t>{92})
        << "held for 1 s; the overlapping shorter hold neither released nor pressed it again";
    EXPECT_EQ(recorder->FramesWhere("W", "held").size(), 59u);
    EXPECT_EQ(recorder->FramesWhere("Space", "down"), std::vector<std::int64_t>{32});
    EXPECT_EQ(recorder->FramesWhere("Space", "up"), std::vector<std::int64_t>{33}) << "no hold: a one-frame press";
    EXPECT_EQ(recorder->FramesWhere("Left Shift", "down"), std::vector<std::int64_t>{122});
    EXPECT_EQ(recorder->FramesWhere("Left Shift", "up"), std::vector<std::int64_t>{137});
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(script.started(), 4u);
}

TEST_F(InputScriptTest, LookMovesHoldTheRightButtonAndLeaveThePointerWhereItWas) {
    Script(R"([
        { "at": 0.1, "mouseMove": [40, -20], "over": 0.5 },
        { "at": 1.0, "mouseTo": [100, 200] },
        { "at": 1.1, "mouseButton": 0, "hold": 0.1 },
        { "at": 1.5, "mouseMove": [0, -50], "look": false } ])");
    w.Step(120);

    // Looking is expected to return the pointer to the middle of the screen, so that point is the
    // reference below.
    const vec2 centre = w.world().GetSystem<InputSystem>().screenSize() * 0.5f;
    vec2 look{0};
    int lookFrames = 0, clickFrames = 0;
    for (const auto& f : recorder->frames) {
        if (f.lookHeld) {
            look += f.mouseAxes;
            ++lookFrames;
            EXPECT_NE(f.mouse, vec2(100, 200)) << "the look was over before the pointer moved";
        }
        if (f.clickHeld) {
            ++clickFrames;
            EXPECT_EQ(f.mouse, vec2(100, 200)) << "frame " << f.number << ": the click went where the pointer was put";
            EXPECT_EQ(f.touches, 1) << "the left button is finger 0";
        }
    }
    EXPECT_NEAR(look.x, 40 * InputSystem::kMouseAxisPerPixel, 1e-4f) << "the whole move counted as look";
    EXPECT_NEAR(look.y, -20 * InputSystem::kMouseAxisPerPixel, 1e-4f);
    // A move over 0.5 s spans 30 frames; the range leaves room for the frames at either end.
    EXPECT_GE(lookFrames, 30);
    EXPECT_LE(lookFrames, 32);
    EXPECT_EQ(clickFrames, 6);
    // About 0.8 s in: after the look ends at 0.6 s and before the pointer is placed at 1.0 s.
    const auto& afterLook = recorder->frames[50];
    EXPECT_EQ(afterLook.mouse, centre) << "the pointer came back to the middle after looking";
    EXPECT_FALSE(afterLook.lookHeld);
    EXPECT_EQ(recorder->frames.back().mouse, vec2(100, 150)) << "a move without look leaves the pointer moved";
}

TEST_F(InputScriptTest, TheStickIsPushedForItsHold) {
    Script(R"([{ "at": 0, "stick": [0.5, -1], "hold": 0.5 }])");
    // The push lasts 30 frames, and the remaining 15 show that the stick returns to rest.
    w.Step(45);
    int pushed = 0;
    for (const auto& f : recorder->frames) {
        if (f.axes == vec2(0)) continue;
        ++pushed;
        EXPECT_EQ(f.axes, vec2(0.5f, -1)) << "frame " << f.number;
    }
    EXPECT_EQ(pushed, 30);
    EXPECT_EQ(recorder->frames.back().axes, vec2(0));
}

TEST_F(InputScriptTest, GameTimeStandsStillWhilePausedRealTimeDoesNot) {
    Script(R"([{ "at": 0.5, "key": "W", "hold": 5 }])");
    // Switched to real time after the build but before the first step, so the whole run is
    // measured that way. The 5 s holds keep both keys down until they are checked.
    Script(R"([{ "at": 0.5, "key": "Space", "hold": 5 }])").realtime = true;
    w.world().time().timeScale = 0;
    w.Step(60);
    EXPECT_FALSE(Input::GetKey("W")) << "game time stood still";
    EXPECT_TRUE(Input::GetKey("Space"));
    w.world().time().timeScale = 1;
    // Game time needs 30 frames to reach 0.5 s, and one more passes before the injected key can be
    // read.
    w.Step(31);
    EXPECT_TRUE(Input::GetKey("W"));
}

TEST_F(InputScriptTest, SwitchingItOffLetsGoOfEverythingItHolds) {
    InputScript& script = Script(R"([
        { "at": 0, "key": "W", "hold": 10 },
        { "at": 0, "mouseButton": 0, "hold": 10 },
        { "at": 0, "stick": [1, 0], "hold": 10 } ])");
    // Ten frames are far less than the 10 s holds, so all three inputs are still active when the
    // script is switched off.
    w.Step(10);
    EXPECT_TRUE(Input::GetKey("W"));
    EXPECT_TRUE(Input::GetMouseButton(0));
    script.SetEnabled(false);
    // Releases, like presses, are read in the frame after they are injected.
    w.Step();
    EXPECT_FALSE(Input::GetKey("W"));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0);
}

// One faulty script: `what` names the case, and `mentions` lists the fragments its message must
// contain beyond those that all cases share.
struct BadScript {
    const char* what;
    const char* events;
    std::vector<const char*> mentions;
};

// Shown by the test's name in failure messages.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.what; }

class InputScriptErrors : public InputScriptTest, public ::testing::WithParamInterface<BadScript> {};

TEST_P(InputScriptErrors, NameTheEntryAndWhatIsWrong) {
    const BadScript& c = GetParam();
    // Stays empty if nothing is thrown, which the assertion below reports as a missing error.
    std::string message;
    try {
        Script(c.events);
    } catch (const DataError& e) {
        message = e.what();
    }
    ASSERT_FALSE(message.empty()) << c.what << ": no error";
    // Every message must lead from the file through the object, component and field to the entry.
    // Entries count from 0, so "item 1" is the second one.
    for (const char* m : {"script.json", "\"/Script\"", "InputScript", "\"events\"", "item 1"})
        EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
    for (const char* m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
}

// Each script opens with a valid key press, so a message that blamed the first entry or gave no
// position would fail. Misspelt fields are refused, and so are known options that belong to a
// different action.
INSTANTIATE_TEST_SUITE_P(
    Table, InputScriptErrors,
    ::testing::Values(
        BadScript{"unknown key", R"([{"at": 0, "key": "W"}, {"at": 1, "key": "Jump"}])", {"unknown key \"Jump\"", "Space"}},
        BadScript{"mouse button", R"([{"at": 0, "key": "W"}, {"at": 1, "mouseButton": 3}])", {"\"mouseButton\"", "2 (middle)"}},
        BadScript{"two actions", R"([{"at": 0, "key": "W"}, {"at": 1, "key": "E", "tap": "/Canvas/Go"}])",
                  {"\"key\" and \"tap\""}},
        BadScript{"no action", R"([{"at": 0, "key": "W"}, {"at": 1, "hold": 2}])", {"no action", "\"stick\""}},
        BadScript{"another action's option", R"([{"at": 0, "key": "W"}, {"at": 1, "key": "W", "over": 2}])",
                  {"\"over\": not an option of \"key\"", "\"hold\""}},
        BadScript{"unknown field", R"([{"at": 0, "key": "W"}, {"at": 1, "key": "W", "hodl": 2}])", {"unknown field \"hodl\""}},
        BadScript{"missing time", R"([{"at": 0, "key": "W"}, {"key": "W"}])", {"\"at\": missing"}},
        BadScript{"negative hold", R"([{"at": 0, "key": "W"}, {"at": 1, "key": "W", "hold": -1}])", {"\"hold\"", "0 or more"}},
        BadScript{"tap without a path", R"([{"at": 0, "key": "W"}, {"at": 1, "tap": "Next"}])", {"\"tap\"", "path"}},
        BadScript{"stick beyond full", R"([{"at": 0, "key": "W"}, {"at": 1, "stick": [0, 2]}])", {"\"stick\"", "-1..1"}},
        BadScript{"wrong value type", R"([{"at": 0, "key": "W"}, {"at": 1, "touch": "middle"}])", {"\"touch\""}}));

}  // namespace
}  // namespace sr::test
