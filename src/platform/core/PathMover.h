#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <vector>

namespace sr {

// Moves its object through world points in order at a steady speed, in the
// fixed step (kinematically, so trigger volumes notice it), starting
// `startTime` seconds of game time after its Start. It stops at the last point.
class PathMover : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "PathMover";
    static void Reflect(TypeBuilder<PathMover>& t);

    std::vector<vec3> points;
    float speed = 1;      // metres per second
    float startTime = 0;  // seconds after Start

    void Start() override;
    void FixedUpdate() override;

private:
    int target = 0;  // index of the point being approached
    bool arrived = false;
    double startedAt_ = 0;
};

}  // namespace sr
