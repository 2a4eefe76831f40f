#pragma once

#include "platform/animation/AnimationTrack.h"
#include "platform/core/FieldTypes.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sr {

// The states, parameters and transitions an Animator runs, read from data:
// inline in a scene or template, or a file under assets/. Immutable once
// read, so many animators share one.
//
//   { "parameters": { "Death": false },
//     "defaultState": "Walk",
//     "states": { "Walk": { "loop": true, "speed": 1, "tracks": [
//         { "path": "Body/LeftLeg", "property": "rotation", "keys": [[0, [30, 0, 0]], [0.5, [-30, 0, 0]]] },
//         { "component": "Image", "property": "opacity", "keys": [[0, 0], [1, 1]] } ] } },
//     "transitions": [ { "from": "Any", "to": "Death", "conditions": { "Death": true }, "duration": 0.1 },
//                      { "from": ["Hit"], "to": "Walk", "exitTime": 1 } ] }
struct AnimatorController {
    struct State {
        std::string name;
        bool loop = false;
        float speed = 1;
        float length = 0;  // the last key of any track, seconds
        std::vector<AnimationTrack> tracks;
    };
    struct Transition {
        std::vector<std::string> from;  // empty: from any state but the target
        std::string to;
        std::vector<std::pair<std::string, bool>> conditions;  // every one must hold
        bool hasExitTime = false;
        float exitTime = 0;  // in state lengths: 1 is the end of one play-through
        float duration = 0;  // seconds of cross-fade from the old pose to the new
    };

    std::string source;  // the file path, or "inline", for messages and snapshots
    Json document;       // as read, written back by snapshots when inline
    std::vector<State> states;
    std::vector<std::pair<std::string, bool>> parameters;  // name and default
    std::size_t defaultState = 0;
    std::vector<Transition> transitions;

    const State* FindState(std::string_view name) const;
    int StateIndex(std::string_view name) const;
    std::string StateNames() const;

    // Throws FieldError saying which state, track, key or transition is wrong.
    static std::shared_ptr<const AnimatorController> Parse(const Json& document, std::string source);
};

using AnimatorControllerRef = std::shared_ptr<const AnimatorController>;

// A controller field: an inline object, or a file path looked up under the
// running world's assets folder ("templates/controllers/door.json").
template <>
struct FieldType<AnimatorControllerRef> {
    static void Read(const Json& v, AnimatorControllerRef& out, ReadContext& ctx);
    static Json Write(const AnimatorControllerRef& c, const TypeRegistry&);
};

}  // namespace sr
