/*
 * Casts a vehicle's wheel rays through the Bullet world and reports the nearest solid hit. castRay
 * runs a closest-hit query whose filter drops the vehicle's own objects and those without contact
 * response. The hit is then copied into Bullet's result, and the returned body tells the vehicle
 * what the wheel stands on.
 */
#include "platform/physics/VehicleRaycaster.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace sr {

namespace {

// The Rigidbody a Bullet object belongs to, if any.
const Rigidbody* OwnerBody(const btCollisionObject* o) {
    // The user index says which type the user pointer holds, so it must be checked before either
    // cast.
    if (o->getUserIndex() == PhysicsWorld::kRigidbodyObject) return static_cast<const Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == PhysicsWorld::kColliderObject)
        return static_cast<const Collider*>(o->getUserPointer())->attachedRigidbody();
    return nullptr;
}

class WheelRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    WheelRay(const btVector3& from, const btVector3& to, const btCollisionObject& chassis)
        : ClosestRayResultCallback(from, to), chassis_(chassis), body_(OwnerBody(&chassis)) {}

    // Replaces the base class's group and mask test, so collision filter groups play no part in
    // wheel hits.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o == &chassis_ || !o->hasContactResponse()) return false;
        // Other colliders of the chassis's body are skipped too, or a wheel could stand on its own
        // vehicle. With no owning body, only the chassis object itself is excluded.
        return !body_ || OwnerBody(o) != body_;
    }

private:
    const btCollisionObject& chassis_;
    const Rigidbody* body_;
};

}  // namespace

VehicleRaycaster::VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
    : world_(world), chassis_(chassis) {}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    WheelRay ray(from, to, chassis_);
    world_.rayTest(from, to, ray);
    // A null result means the wheel is in the air; result is left untouched.
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // The vehicle pushes back on what its wheels stand on; the ground takes
    // it as the fixed body.
    if (btRigidBody* body = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject)); body && !body->isStaticOrKinematicObject())
        return body;
    // Must be non-null even for ground that is not a rigid body, since null would read as a miss.
    return &btTypedConstraint::getFixedBody();
}

}  // namespace sr
