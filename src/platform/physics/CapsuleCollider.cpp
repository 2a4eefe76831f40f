/*
 * Exposes a capsule's radius, height, axis and centre as reflected properties and builds its
 * Bullet shape from the first three; the centre is left to ShapeOffset.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CapsuleShape.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>

namespace sr {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>()
        .property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius, NumberRange::AtLeast(0))
        .property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight, NumberRange::AtLeast(0))
        .property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection)
        .property("center", &CapsuleCollider::center, &CapsuleCollider::SetCenter);
}

void CapsuleCollider::SetRadius(float radius) { SetShapeValue(radius_, radius); }
void CapsuleCollider::SetHeight(float height) { SetShapeValue(height_, height); }
// No range check here: a bad axis is only caught in BuildShape.
void CapsuleCollider::SetDirection(int direction) { SetShapeValue(direction_, direction); }
void CapsuleCollider::SetCenter(vec3 center) { SetShapeValue(center_, center); }

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(vec3 scale) const {
    // MakeCapsuleShape indexes the scale vector with this value, so anything outside 0 to 2 would
    // read past its components.
    if (direction_ < 0 || direction_ > 2) {
        Log::Error("CapsuleCollider on '{}': direction {} is not an axis (0 = x, 1 = y, 2 = z)", gameObject().Path(),
                   direction_);
        return nullptr;
    }
    // With radius 0.5, height 2, axis 1 and scale (1, 2, 3), the radius becomes 0.5 * 3 = 1.5 and
    // the straight part 2 * 2 - 2 * 1.5 = 1.
    return MakeCapsuleShape(radius_, height_, direction_, scale);
}

}  // namespace sr
