/*
 * Each fixed step turns speed into a distance budget and spends it along the points, starting from
 * wherever the transform stands. Start records the clock that the startTime delay is measured
 * from, and target and arrived carry progress between steps.
 */
#include "platform/core/PathMover.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void PathMover::Reflect(TypeBuilder<PathMover>& t) {
    t.field("points", &PathMover::points)
        .field("speed", &PathMover::speed)
        .field("startTime", &PathMover::startTime)
        .state("target", &PathMover::target)
        .state("arrived", &PathMover::arrived);
}

void PathMover::Start() { startedAt_ = world().time().time; }

void PathMover::FixedUpdate() {
    const TimeState& clock = world().time();
    if (arrived || clock.fixedTime - startedAt_ + 1e-6 < startTime) return;
    float budget = speed * clock.fixedDeltaTime;
    vec3 position = transform().position();
    // Spend the whole step's distance, turning corners within the step.
    while (budget > 0 && target < static_cast<int>(points.size())) {
        vec3 goal = points[target];
        float distance = glm::length(goal - position);
        // With a budget of 0.5 and a point 0.2 away, it lands exactly there and carries 0.3
        // towards the next. A zero distance also ends here, so the division below never sees it.
        if (distance <= budget) {
            position = goal;
            budget -= distance;
            ++target;
        } else {
            position += (goal - position) * (budget / distance);
            budget = 0;
        }
    }
    transform().SetPosition(position);
    if (target >= static_cast<int>(points.size())) arrived = true;
}

}  // namespace sr
