#pragma once

#include "platform/core/Math.h"

#include <algorithm>
#include <limits>

namespace sr {

// An axis-aligned box, stored as its two extreme corners. An empty box has
// min above max on every axis, so growing it by the first point gives that
// point.
struct Bounds {
    vec3 min{std::numeric_limits<float>::max()};
    vec3 max{std::numeric_limits<float>::lowest()};

    static Bounds FromCenterSize(vec3 center, vec3 size) { return {center - size * 0.5f, center + size * 0.5f}; }

    bool empty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
    vec3 center() const { return (min + max) * 0.5f; }
    vec3 size() const { return max - min; }
    vec3 extents() const { return (max - min) * 0.5f; }

    void Encapsulate(vec3 point) {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Encapsulate(const Bounds& other) {
        if (other.empty()) return;
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
    bool Contains(vec3 p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
};

}  // namespace sr
