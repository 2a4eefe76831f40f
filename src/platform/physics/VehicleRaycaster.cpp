#include "platform/physics/VehicleRaycaster.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RayTestBox.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace sr {

namespace {

// How far round the chassis, and below it, the first wheel ray of a step
// gathers: enough for every wheel's ray at full suspension travel.
constexpr btScalar kReachAround = 0.5f;
constexpr btScalar kReachBelow = 1.5f;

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

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Stands(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    // Whether a wheel may stand on `o`.
    bool Stands(const btCollisionObject* o) const {
        if (o == &chassis_ || !o->hasContactResponse()) return false;
        return !body_ || OwnerBody(o) != body_;
    }

private:
    const btCollisionObject& chassis_;
    const Rigidbody* body_;
};

// Collects the broadphase's objects whose boxes overlap the gathered box.
class NearCollector : public btBroadphaseAabbCallback {
public:
    explicit NearCollector(std::vector<const btCollisionObject*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

private:
    std::vector<const btCollisionObject*>& out_;
};

}  // namespace

VehicleRaycaster::VehicleRaycaster(PhysicsWorld& physics, const btCollisionObject& chassis)
    : physics_(physics), chassis_(chassis) {}

void VehicleRaycaster::Gather(const btVector3& rayMin, const btVector3& rayMax) {
    btVector3 chassisMin, chassisMax;
    chassis_.getCollisionShape()->getAabb(chassis_.getWorldTransform(), chassisMin, chassisMax);
    nearMin_ = chassisMin;
    nearMin_.setMin(rayMin);
    nearMax_ = chassisMax;
    nearMax_.setMax(rayMax);
    nearMin_ -= btVector3(kReachAround, kReachBelow, kReachAround);
    nearMax_ += btVector3(kReachAround, 0, kReachAround);
    near_.clear();
    NearCollector collector(near_);
    physics_.dynamics().getBroadphase()->aabbTest(nearMin_, nearMax_, collector);
    nearStep_ = physics_.stepping() ? physics_.stepCount() : -1;
}

void* VehicleRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    btVector3 rayMin = from, rayMax = from;
    rayMin.setMin(to);
    rayMax.setMax(to);
    // Inside a step nothing moves by hand between the wheels' rays, so what
    // the first gathered still holds for the rest.
    const bool fresh = physics_.stepping() && nearStep_ == physics_.stepCount() && nearMin_.x() <= rayMin.x() &&
                       nearMin_.y() <= rayMin.y() && nearMin_.z() <= rayMin.z() && rayMax.x() <= nearMax_.x() &&
                       rayMax.y() <= nearMax_.y() && rayMax.z() <= nearMax_.z();
    if (!fresh) Gather(rayMin, rayMax);

    WheelRay ray(from, to, chassis_);
    const btTransform rayFrom(btQuaternion::getIdentity(), from);
    const btTransform rayTo(btQuaternion::getIdentity(), to);
    for (const btCollisionObject* o : near_) {
        if (!ray.Stands(o)) continue;
        const btVector3& boxMin = o->getBroadphaseHandle()->m_aabbMin;
        const btVector3& boxMax = o->getBroadphaseHandle()->m_aabbMax;
        if (boxMin.x() > rayMax.x() || boxMax.x() < rayMin.x() || boxMin.y() > rayMax.y() || boxMax.y() < rayMin.y() ||
            boxMin.z() > rayMax.z() || boxMax.z() < rayMin.z())
            continue;
        // Boxes (the ground, kerbs, buildings) are most of what wheels meet.
        if (o->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE)
            RayTestBox(rayFrom, rayTo, *o, static_cast<const btBoxShape&>(*o->getCollisionShape()),
                       o->getWorldTransform(), ray);
        else
            btCollisionWorld::rayTestSingle(rayFrom, rayTo, const_cast<btCollisionObject*>(o), o->getCollisionShape(),
                                            o->getWorldTransform(), ray);
    }
    if (!ray.hasHit()) return nullptr;
    result.m_hitPointInWorld = ray.m_hitPointWorld;
    result.m_hitNormalInWorld = ray.m_hitNormalWorld.normalized();
    result.m_distFraction = ray.m_closestHitFraction;
    // The vehicle pushes back on what its wheels stand on; the ground takes
    // it as the fixed body.
    if (btRigidBody* body = const_cast<btRigidBody*>(btRigidBody::upcast(ray.m_collisionObject)); body && !body->isStaticOrKinematicObject())
        return body;
    return &btTypedConstraint::getFixedBody();
}

}  // namespace sr
