#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace sr {

// The whole navmesh as triangles, for drawing it or for picking spots on it.
// Triangles are wound like MeshData's: (b - a) x (c - a) points up.
struct NavMeshTriangulation {
    std::vector<vec3> vertices;
    std::vector<int> indices;  // three per triangle
    std::vector<int> areas;    // one per triangle
};

}  // namespace sr
