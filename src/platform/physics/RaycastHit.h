#pragma once

#include "platform/core/Math.h"

namespace sr {

class Collider;
class Rigidbody;

// Where a ray met a collider.
struct RaycastHit {
    vec3 point{0};
    vec3 normal{0};       // of the surface hit, facing the ray's origin
    float distance = 0;   // from the ray's origin, metres
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
};

}  // namespace sr
