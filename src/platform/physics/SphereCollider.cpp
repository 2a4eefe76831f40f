/*
 * Exposes a sphere's radius and centre as properties and builds its Bullet shape, which carries
 * the radius alone; the centre is reported separately through ShapeOffset.
 */
#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeRegistry.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace sr {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.base<Collider>()
        .property("radius", &SphereCollider::radius, &SphereCollider::SetRadius, NumberRange::AtLeast(0))
        .property("center", &SphereCollider::center, &SphereCollider::SetCenter);
}

void SphereCollider::SetRadius(float radius) { SetShapeValue(radius_, radius); }
void SphereCollider::SetCenter(vec3 center) { SetShapeValue(center_, center); }

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(vec3 scale) const {
    vec3 s = glm::abs(scale);
    // Radius 0.5 at scale (1, -3, 2) gives 1.5; the floor below keeps a zero radius or scale from
    // making a point.
    float r = std::abs(radius_) * std::max({s.x, s.y, s.z});
    return std::make_unique<btSphereShape>(std::max(r, 1e-4f));
}

}  // namespace sr
