/*
 * Feeds inline JSON to AnimatorController::Parse and checks both outcomes: a FieldError that says
 * where the mistake is, or a controller whose states, tracks and transitions can be read back. The
 * rejected inputs form a table run through one loop. The accepted one is a single small
 * controller, whose tracks are also sampled to show how values between and after the keys come
 * out.
 */
#include "platform/animation/AnimatorController.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

TEST(AnimatorControllerTest, MistakesInControllerDataAreNamedPrecisely) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is a fragment of the full error text, so a row pins the part that locates the
    // mistake and leaves the rest free. Indices count from 0: in the row with key times 1 and then
    // 0.5, the second key is the one that goes back, so it is reported as key 1. Two states
    // without a "defaultState" are an error, while rows with a lone state leave it out and expect
    // a different complaint.
    const Case cases[] = {
        {R"([])", "expected a controller object"},
        {R"({"states": {}})", "needs \"states\""},
        {R"({"states": {"A": {}}, "speed": 2})", "unknown field \"speed\""},
        {R"({"states": {"A": {}, "B": {}}})", "needs \"defaultState\""},
        {R"({"defaultState": "C", "states": {"A": {}}})", "no state \"C\" (states: \"A\")"},
        {R"({"states": {"A": {"loop": 1}}})", "state \"A\": field \"loop\": expected true or false"},
        {R"({"states": {"A": {"tracks": [{"property": "opacity", "keys": [[0, 1]]}]}}})",
         "state \"A\": track 0: property \"opacity\" needs a \"component\""},
        {R"({"states": {"A": {"tracks": [{"property": "position", "keys": []}]}}})", "track 0: needs \"keys\""},
        {R"({"states": {"A": {"tracks": [{"property": "position", "keys": [[1, [0,0,0]], [0.5, [0,0,0]]]}]}}})",
         "key 1: times must start at 0 or later and never go back"},
        {R"({"states": {"A": {"tracks": [{"component": "Image", "property": "opacity", "keys": [[0, "full"]]}]}}})",
         "key 0: value: expected a number"},
        {R"({"states": {"A": {}}, "transitions": [{"to": "B", "exitTime": 1}]})", "transition 0: field \"to\": no state \"B\""},
        {R"({"states": {"A": {}}, "transitions": [{"to": "A", "conditions": {"Open": true}}]})",
         "transition 0: field \"conditions\": no parameter \"Open\""},
        {R"({"parameters": {"Open": 1}, "states": {"A": {}}})", "parameters: \"Open\": expected true or false"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A"}]})", "needs \"conditions\" or an \"exitTime\""},
        {R"({"states": {"A": {}}, "transitions": [{"to": "A", "exitTime": 1, "duration": -1}]})",
         "transition 0: field \"duration\": expected 0 or more seconds"},
    };
    for (const Case& c : cases) {
        try {
            // Only FieldError is caught below. Any other exception leaves the loop and fails the
            // test, and the remaining rows do not run.
            AnimatorController::Parse(Json::parse(c.json), "inline");
            ADD_FAILURE() << "accepted " << c.json;
        } catch (const FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(AnimatorControllerTest, ReadsStatesTracksAndTransitions) {
    auto c = AnimatorController::Parse(Json::parse(R"({
        "parameters": {"Open": false},
        "defaultState": "Shut",
        "states": {
            "Shut": {},
            "Swing": {"loop": true, "speed": 0.5, "tracks": [
                {"path": "Hinge", "property": "rotation", "keys": [[0, [0, 0, 0]], [2, [0, 360, 0]]]},
                {"component": "Light", "property": "intensity", "keys": [[0, 0], [0.5, 1]]}]}},
        "transitions": [{"from": ["Shut"], "to": "Swing", "conditions": {"Open": true}, "exitTime": 0.5}]})"),
                                       "inline");
    // The default state is held as an index into states, not as a name.
    EXPECT_EQ(c->states[c->defaultState].name, "Shut");
    const auto* swing = c->FindState("Swing");
    // An assertion that stops the test, since the lines below dereference the pointer.
    ASSERT_NE(swing, nullptr);
    EXPECT_TRUE(swing->loop);
    EXPECT_FLOAT_EQ(swing->speed, 0.5f);
    // The length comes from the latest key of any track: the rotation ends at 2 and the intensity
    // at 0.5, so it is 2. It is in unscaled key time; the speed of 0.5 does not stretch it to 4.
    EXPECT_FLOAT_EQ(swing->length, 2);
    EXPECT_EQ(swing->tracks[1].kind, AnimationTrack::Kind::Number);
    // Euler keys interpolate as angles: half way is a half turn, not the short way round.
    EXPECT_FLOAT_EQ(swing->tracks[0].Sample(1).y, 180);
    // Past the last key, at 0.5, a track holds its final value. Sampling at 5 gives 1 even though
    // the state loops, so wrapping the time is not done by Sample. A plain number is returned in
    // x.
    EXPECT_FLOAT_EQ(swing->tracks[1].Sample(5).x, 1);
    ASSERT_EQ(c->transitions.size(), 1u);
    EXPECT_TRUE(c->transitions[0].hasExitTime);
    EXPECT_EQ(c->transitions[0].conditions.front(), (std::pair<std::string, bool>{"Open", true}));
}

}  // namespace
}  // namespace sr::test
