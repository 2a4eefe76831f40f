/*
 * Tests NavObstacleSteering::Step on bare numbers, with no world or navmesh. A walker's step is
 * either left alone, turned along the edge of an obstacle's reach, or moved out of that reach. The
 * reach is the sum of both radii, here 0.35 + 0.5 = 0.85 m.
 */
#include "platform/nav/NavObstacleSteering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sr::test {
namespace {

TEST(NavSteeringTest, AStepTowardAnObstacleTurnsAlongItsReachAndOneInsideIsPutOnItsEdge) {
    // A walker of 0.35 m stepping 0.1 m north from the origin, an obstacle of 0.5 m.
    const vec3 from(0), to(0, 0, 0.1f);
    enum class Way { On, Right, Left };
    struct Case {
        const char* name;
        vec3 obstacle;
        float bottom;
        Way way;
    };
    // At x = -0.9 the obstacle is further aside than the 0.85 m reach, so the step stands. At 0.3
    // it is in the way and the left side is nearer; dead ahead, the tie goes right.
    const Case cases[] = {
        {"straight at it: passes it on the right", {0, 0, 2}, 0, Way::Right},
        {"beyond the look-ahead", {0, 0, 4}, 0, Way::On},
        {"clear to the left", {-0.9f, 0, 2}, 0, Way::On},
        {"leaning past its right side: passes on the left", {0.3f, 0, 2}, 0, Way::Left},
        {"behind", {0, 0, -1}, 0, Way::On},
        {"overhead, on a bridge", {0, 5, 2}, 5, Way::On},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const vec3 end = NavObstacleSteering::Step(from, to, 0.35f, 1.8f, 3, {{c.obstacle, c.bottom, 0.5f, 1.8f}});
        EXPECT_NEAR(glm::length(end - from), 0.1f, 1e-4f) << "a turn keeps the step's length";
        switch (c.way) {
            case Way::On: EXPECT_NEAR(glm::distance(end, to), 0, 1e-6f); break;
            case Way::Right: EXPECT_GT(end.x, 0.01f); break;
            case Way::Left: EXPECT_LT(end.x, -0.01f); break;
        }
    }
    // Straight at it from 2 m: along the tangent of the 0.85 m reach.
    const vec3 turned = NavObstacleSteering::Step(from, to, 0.35f, 1.8f, 3, {{vec3(0, 0, 2), 0, 0.5f, 1.8f}});
    // The angle is measured from +z towards +x: asin(0.425) is about 25 degrees.
    EXPECT_NEAR(std::atan2(turned.x, turned.z), std::asin(0.85f / 2), 1e-4f);

    // The step would end 0.3 m from the obstacle's centre, well inside the reach.
    const vec3 pushed = NavObstacleSteering::Step(vec3(0.2f, 0, 0), vec3(0.3f, 0, 0), 0.35f, 1.8f, 1, {{vec3(0.6f, 0, 0), 0, 0.5f, 1.8f}});
    EXPECT_NEAR(glm::distance(pushed, vec3(0.6f, 0, 0)), 0.85f, 1e-4f) << "out of the reach it ended in";
}

}  // namespace
}  // namespace sr::test
