#include "platform/physics/BoxCollider.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/BulletMath.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

namespace sr {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>()
        .property("size", &BoxCollider::size, &BoxCollider::SetSize, NumberRange::AtLeast(0))
        .property("center", &BoxCollider::center, &BoxCollider::SetCenter);
}

void BoxCollider::SetSize(vec3 size) { SetShapeValue(size_, size); }
void BoxCollider::SetCenter(vec3 center) { SetShapeValue(center_, center); }

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(vec3 scale) const {
    vec3 half = glm::max(glm::abs(size_ * scale) * 0.5f, vec3(1e-4f));
    // Bullet keeps the margin inside the box (thinner for a thin box), so the
    // box is exactly this size.
    return std::make_unique<btBoxShape>(ToBt(half));
}

}  // namespace sr
