#pragma once

#include "platform/core/Math.h"

namespace sr {

// The plane of points p with dot(normal, p) + distance = 0; points on the
// side the normal points to are in front of it (positive distance).
struct Plane {
    vec3 normal{0, 1, 0};
    float distance = 0;

    float GetDistanceToPoint(vec3 p) const { return glm::dot(normal, p) + distance; }
};

}  // namespace sr
