/*
 * Plays timed taps and drags from an InputScript component into the panel fixture and checks what
 * the widgets, the log and a drag handler received. Script wraps a list of events in a small
 * template and puts the object it builds into the running world; StepSeconds then lets time pass
 * so that the events fall due. The tests stop between events to look at the state half way, so the
 * step lengths and the events' times belong together.
 */
#include "UiWorld.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputTypes.h"
#include "platform/ui/UiPointerHandler.h"

#include <gtest/gtest.h>

#include <string>

namespace sr::test {
namespace {

// Put on the fixture's backdrop: what a drag across it looked like.
class DragRecorder : public Behaviour, public UiPointerHandler {
public:
    static constexpr std::string_view kTypeName = "DragRecorder";
    static void Reflect(TypeBuilder<DragRecorder>&) {}
    void OnPointerDown(const UiPointerEvent& e) override { down = e.position; }
    void OnBeginDrag(const UiPointerEvent&) override { ++begins; }
    void OnDrag(const UiPointerEvent& e) override {
        // The sum of the deltas must equal the whole drag, however many frames it was split over.
        travelled += e.delta;
        ++drags;
    }
    void OnEndDrag(const UiPointerEvent& e) override {
        ++ends;
        up = e.position;
    }
    void OnPointerClick(const UiPointerEvent&) override { ++clicks; }

    // Starts at a point the scripts never touch, so a missing call shows up as (-1, -1).
    vec2 down{-1}, up{-1}, travelled{0};
    int begins = 0, drags = 0, ends = 0, clicks = 0;
};

class ScriptedInputTest : public ::testing::Test {
protected:
    ScriptedInputTest() {
        RegisterInputTypes(w.types);
        w.Register<DragRecorder>();
    }
    // `events` is the text of a JSON array and goes into the template as it is. The object is
    // committed to the persistent scene, beside the fixture's own objects.
    void Script(const std::string& events) {
        auto doc = Template::ParseText(
            R"({"name": "Script", "objects": [{"name": "Script", "components": [{"type": "InputScript", "events": )" +
                events + "}]}]}",
            "script.json", "script.json");
        ObjectBuilder builder(w.world(), w.scenes().templates());
        w.world().Commit(builder.BuildAll(*doc), w.world().PersistentScene());
    }
    UiWorld w;
};

// Taps find their widget by path through the canvas layout, so the same
// script works on any screen size. Police lies under Crook at its centre:
// the finger lands on Crook, as a player's would, and the script says so.
TEST_F(ScriptedInputTest, TapsReachButtonsAndTogglesByPath) {
    Script(R"([
        { "at": 0.1, "tap": "/Canvas/Panel/Crook" },
        { "at": 0.2, "tap": "/Canvas/Panel/Nowhere" },
        { "at": 0.3, "tap": "/Canvas/Panel/Sound", "hold": 0.2 },
        { "at": 0.8, "tap": "/Canvas/Panel/Police" } ])");
    // Long enough for the sound toggle to be let go at 0.3 + 0.2 = 0.5, and short of the tap on
    // Police at 0.8.
    w.StepSeconds(0.7f);
    // The tap on a missing path adds nothing and does not stop the later ones. Events are numbered
    // from 0 in the log, so that tap is event 1.
    EXPECT_EQ(w.recorder().modes, (std::vector<std::string>{"Crook", "Toggled"}));
    EXPECT_EQ(w.recorder().sounds, std::vector<bool>{false}) << "the toggle turned off";
    EXPECT_TRUE(w.log.Contains("input script \"/Script\", event 1 (tap \"/Canvas/Panel/Nowhere\" at 0.2"));
    EXPECT_TRUE(w.log.Contains("no object at that path"));

    w.StepSeconds(0.5f);
    // Police's centre is x 760, just where Crook begins, so the topmost button takes the tap and
    // the log carries a warning.
    EXPECT_EQ(w.recorder().modes.back(), "Crook");
    EXPECT_TRUE(w.log.Contains("event 3 (tap \"/Canvas/Panel/Police\" at 0.8"));
    EXPECT_TRUE(w.log.Contains("its centre is covered by \"/Canvas/Panel/Crook\""));

    w.Find("/Canvas/Panel").SetActive(false);
    Script(R"([{ "at": 0, "tap": "/Canvas/Panel/Crook" }])");
    w.StepSeconds(0.2f);
    EXPECT_EQ(w.recorder().modes.size(), 3u) << "nobody can tap a hidden button";
    EXPECT_TRUE(w.log.Contains("the element is inactive"));
}

TEST_F(ScriptedInputTest, ATouchWithADragMovesTheFingerOverItsHold) {
    auto* drag = w.Find("/Canvas/Backdrop").AddComponent<DragRecorder>();
    // From (200, 300) the finger goes to (600, 200), passing below the panel, whose bottom edge is
    // at y 290, so the backdrop is under it all the way.
    Script(R"([
        { "at": 0.1, "touch": [200, 300], "drag": [400, -100], "hold": 0.5 },
        { "at": 1.0, "touch": [200, 300] } ])");
    // At 0.4 the finger is still down, since the hold runs from 0.1 to 0.6.
    w.StepSeconds(0.4f);
    EXPECT_EQ(drag->down, vec2(200, 300)) << "the finger went down where it was told before moving";
    EXPECT_EQ(drag->begins, 1);
    EXPECT_EQ(drag->ends, 0) << "still held";
    w.StepSeconds(0.5f);
    EXPECT_EQ(drag->ends, 1);
    EXPECT_EQ(drag->up, vec2(600, 200));
    EXPECT_NEAR(drag->travelled.x, 400, 1e-3f);
    EXPECT_NEAR(drag->travelled.y, -100, 1e-3f);
    // 25 moves in a hold of half a second means about one for every 0.02 seconds or more often.
    EXPECT_GE(drag->drags, 25) << "moved a little every frame, not in one jump";
    EXPECT_EQ(drag->clicks, 0) << "a drag is no tap";

    w.StepSeconds(0.3f);
    EXPECT_EQ(drag->clicks, 1) << "the touch without a drag is a tap";
    EXPECT_EQ(drag->begins, 1);
}

}  // namespace
}  // namespace sr::test
