#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeRegistry.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace sr {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.base<Collider>()
        .field("radius", &SphereCollider::radius, NumberRange::AtLeast(0))
        .field("center", &SphereCollider::center);
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(vec3 scale) const {
    vec3 s = glm::abs(scale);
    float r = std::abs(radius) * std::max({s.x, s.y, s.z});
    return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
}

}  // namespace sr
