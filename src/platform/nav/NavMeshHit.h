#pragma once

#include "platform/core/Math.h"

namespace sr {

// What a navmesh query found: the point on the mesh, how far it is from the
// point asked about, and whether anything was found at all.
struct NavMeshHit {
    vec3 position{0};
    vec3 normal{0, 1, 0};
    float distance = 0;
    int area = -1;
    bool hit = false;
};

}  // namespace sr
