#include "platform/physics/CapsuleCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/CapsuleShape.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>

namespace sr {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>()
        .field("radius", &CapsuleCollider::radius, NumberRange::AtLeast(0))
        .field("height", &CapsuleCollider::height, NumberRange::AtLeast(0))
        .field("direction", &CapsuleCollider::direction)
        .field("center", &CapsuleCollider::center);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(vec3 scale) const {
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider on '{}': direction {} is not an axis (0 = x, 1 = y, 2 = z)", gameObject().Path(),
                   direction);
        return nullptr;
    }
    return MakeCapsuleShape(radius, height, direction, scale);
}

}  // namespace sr
