#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace sr {

// Turns agents' steps round obstacles that stand still for the step (see
// NavMeshObstacle). The crowd steers agents round one another on the
// assumption that the other turns aside too; something that does not would
// have it slow down in front of it instead of going round, so obstacles are
// met here, after the crowd has moved the agents, all in the ground plane.
class NavObstacleSteering {
public:
    struct Circle {
        vec3 center;   // its middle in the ground plane (y unused)
        float bottom;  // the height it stands at
        float radius;
        float height;
    };

    // How far ahead, in seconds at its speed, an agent turns aside.
    static constexpr float kLookAheadSeconds = 1;

    // Where an agent of `radius` and `height` that stepped from `from` to
    // `to` goes instead: a step on a line that would touch an obstacle (the
    // two radii apart) within `lookAhead` metres turns, keeping its length,
    // along the tangent of that reach on the side the step already leans to
    // (the right when it heads straight at the middle); a step that ends
    // inside a reach is put back on its edge. Obstacles above or below the
    // agent (their heights not overlapping) are passed by.
    static vec3 Step(vec3 from, vec3 to, float radius, float height, float lookAhead,
                     const std::vector<Circle>& obstacles);
};

}  // namespace sr
