#pragma once

#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace sr {

// One animated value over a state's time: the local position, rotation or
// scale of the animated object or of a child of it, or a number field of one
// of its components. Keys are interpolated linearly; before the first key
// the first value holds, after the last the last.
struct AnimationTrack {
    enum class Kind { Position, Rotation, Scale, Number };

    Kind kind = Kind::Position;
    std::string path;       // child by relative path ("Hinge", "Body/LeftArm"); empty: the animated object
    std::string component;  // Number tracks: the component's type name ("Image")
    std::string property;   // Number tracks: its field ("opacity")
    std::vector<float> times;   // seconds, rising
    std::vector<vec3> values;   // rotation as Euler degrees; a number in x

    float length() const { return times.empty() ? 0.0f : times.back(); }
    // Euler angles are interpolated as angles, not as the shortest turn, so a
    // key of 360 after one of 0 spins the object once round.
    vec3 Sample(float t) const;
};

}  // namespace sr
