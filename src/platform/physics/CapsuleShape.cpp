/*
 * Converts an end-to-end capsule size and a scale into the radius and cylinder length that
 * Bullet's capsules take.
 */
#include "platform/physics/CapsuleShape.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <cmath>

namespace sr {

std::unique_ptr<btConvexShape> MakeCapsuleShape(float radius, float height, int axis, vec3 scale) {
    vec3 s = glm::abs(scale);
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(std::abs(radius) * across, 1e-4f);
    // Bullet's length leaves out the caps: height 2 with radius 0.5, unscaled, gives 1, and height
    // 0.8 gives 0.
    float cylinder = std::max(std::abs(height) * s[axis] - 2 * r, 0.0f);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

}  // namespace sr
