#pragma once

#include "platform/core/Math.h"

#include <memory>

class btConvexShape;

namespace sr {

// A Bullet capsule `height` long end to end and `radius` thick along `axis`
// (0, 1, 2), scaled by `scale`: the axis's scale stretches the length, the
// larger of the other two the radius.
std::unique_ptr<btConvexShape> MakeCapsuleShape(float radius, float height, int axis, vec3 scale);

}  // namespace sr
