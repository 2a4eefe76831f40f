#pragma once

#include "platform/geometry/Bounds.h"
#include "platform/geometry/Plane.h"

#include <glm/mat4x4.hpp>

#include <array>

namespace sr {

// The six planes of a view volume, normals pointing inward, in the order
// left, right, bottom, top, near, far.
using FrustumPlanes = std::array<Plane, 6>;

class Frustum {
public:
    // The planes of the volume that `clipFromWorld` maps to OpenGL's clip
    // cube (-w..w on every axis).
    static FrustumPlanes PlanesFromMatrix(const glm::mat4& clipFromWorld);
    // True when the box is inside the planes or crosses one; a box that only
    // touches a plane counts as inside. Conservative near the frustum's
    // corners, where a box outside may still pass: fine for culling.
    static bool TestPlanesAABB(const FrustumPlanes& planes, const Bounds& bounds);
    // The axis-aligned box around `bounds` moved by `transform`.
    static Bounds TransformBounds(const Bounds& bounds, const glm::mat4& transform);
};

}  // namespace sr
