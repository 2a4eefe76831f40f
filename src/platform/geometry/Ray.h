#pragma once

#include "platform/core/Math.h"

namespace sr {

// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    vec3 origin{0};
    vec3 direction{0, 0, 1};

    vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace sr
