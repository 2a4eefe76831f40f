#include "platform/physics/CapsuleSweeper.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

namespace sr {

namespace {

// How far a capsule stands from all the room the moving capsule sweeps before
// its cast is known to miss. Bullet's cast reports a hit only once its GJK
// distance falls to a millimetre, and that distance never falls below the
// true gap by more than rounding.
constexpr double kUnreachableBeyond = 0.02;

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const CapsuleSweeper& sweeper, const btConvexShape& shape, const btVector3& from,
                  const btVector3& to)
        : ClosestConvexResultCallback(from, to),
          sweeper_(sweeper),
          capsule_(shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE ? static_cast<const btCapsuleShape*>(&shape)
                                                                   : nullptr),
          from_(btQuaternion::getIdentity(), from),
          motion_(to - from),
          direction_((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !sweeper_.Ignores(object) && !CannotStop(*object);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction_) > btScalar(-1e-3)) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    // Whether a capsule can give this sweep no hit it keeps: it stands out
    // of reach, or the motion only parts from it (a contact facing straight
    // across the motion or along it is left to slide past, as above).
    bool CannotStop(const btCollisionObject& object) const {
        if (!capsule_ || object.getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
        const auto& other = static_cast<const btCapsuleShape&>(*object.getCollisionShape());
        const btTransform& at = object.getWorldTransform();
        return SweptCapsuleGap(*capsule_, from_, motion_, other, at) > kUnreachableBeyond ||
               CapsuleSweepOnlyParts(*capsule_, from_, motion_, other, at);
    }

    const CapsuleSweeper& sweeper_;
    const btCapsuleShape* capsule_;
    btTransform from_;
    btVector3 motion_;
    btVector3 direction_;
};

// How far apart two capsules stand before Bullet's contact between them is
// known to report no overlap: its capsule pair distance, in single
// precision, is off the true gap by rounding only.
constexpr double kApartBeyond = 0.01;

class DeepestContact : public btCollisionWorld::ContactResultCallback {
public:
    DeepestContact(const CapsuleSweeper& sweeper, const btCollisionObject& probe)
        : sweeper_(sweeper),
          probe_(probe),
          capsule_(probe.getCollisionShape()->getShapeType() == CAPSULE_SHAPE_PROXYTYPE
                       ? static_cast<const btCapsuleShape*>(probe.getCollisionShape())
                       : nullptr) {}

    // A capsule standing clear of the probe gives no contact below zero
    // distance, the only ones kept here.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return !sweeper_.Ignores(object) && !Clear(*object);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // The probe may come as either side: the normal points from b to a.
        btVector3 n = a->getCollisionObject() == &probe_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        if (cp.getDistance() < depth) {
            depth = cp.getDistance();
            normal = n;
        }
        return 0;
    }

    btScalar depth = 0;
    btVector3 normal{0, 1, 0};

private:
    bool Clear(const btCollisionObject& object) const {
        if (!capsule_ || object.getCollisionShape()->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return false;
        const auto& other = static_cast<const btCapsuleShape&>(*object.getCollisionShape());
        return SweptCapsuleGap(*capsule_, probe_.getWorldTransform(), btVector3(0, 0, 0), other,
                               object.getWorldTransform()) > kApartBeyond;
    }

    const CapsuleSweeper& sweeper_;
    const btCollisionObject& probe_;
    const btCapsuleShape* capsule_;
};

class ProbeRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    ProbeRay(const CapsuleSweeper& sweeper, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), sweeper_(sweeper) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !sweeper_.Ignores(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

private:
    const CapsuleSweeper& sweeper_;
};

// The root counts as being under itself; a null object is under nothing.
bool IsUnder(const GameObject* o, const GameObject& root) {
    for (; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

}  // namespace

CapsuleSweeper::CapsuleSweeper(btCollisionWorld& world, const btConvexShape& shape, const btCollisionObject& self,
                               const GameObject& owner)
    : world_(world), shape_(shape), self_(self), owner_(owner) {}

bool CapsuleSweeper::Ignores(const btCollisionObject* object) const {
    if (object == &self_ || !object->hasContactResponse()) return true;
    // Stays null for an object that carries neither tag, which therefore remains an obstacle.
    const GameObject* o = nullptr;
    if (object->getUserIndex() == PhysicsWorld::kColliderObject)
        o = &static_cast<const Collider*>(object->getUserPointer())->gameObject();
    else if (object->getUserIndex() == PhysicsWorld::kRigidbodyObject)
        o = &static_cast<const Rigidbody*>(object->getUserPointer())->gameObject();
    return IsUnder(o, owner_);
}

SweepHit CapsuleSweeper::Sweep(vec3 from, vec3 to) const {
    SweepHit result;
    if (glm::length(to - from) < 1e-7f) return result;
    btVector3 a = ToBt(from), b = ToBt(to);
    SweepCallback callback(*this, shape_, a, b);
    world_.convexSweepTest(&shape_, btTransform(btQuaternion::getIdentity(), a),
                           btTransform(btQuaternion::getIdentity(), b), callback);
    if (!callback.hasHit()) return result;
    result.hit = true;
    result.fraction = float(callback.m_closestHitFraction);
    result.point = ToVec3(callback.m_hitPointWorld);
    result.normal = glm::normalize(ToVec3(callback.m_hitNormalWorld));
    return result;
}

vec3 CapsuleSweeper::Depenetrate(vec3 center) const {
    btCollisionObject probe;
    // The probe is never added to the world; it only lends the shape a transform for contactTest.
    // The cast is there because Bullet's setter takes a non-const pointer.
    probe.setCollisionShape(const_cast<btConvexShape*>(&shape_));
    // Leaving one surface can press the shape into another, as in a corner, so contacts are
    // gathered afresh after each push. After four pushes the centre is returned even if some
    // overlap remains.
    for (int i = 0; i < 4; ++i) {
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
        DeepestContact contact(*this, probe);
        world_.contactTest(&probe, contact);
        if (contact.depth > btScalar(-1e-4)) break;
        // The extra 1e-4 carries the shape just past touching: a depth of -0.05 moves it 0.0501.
        center += ToVec3(contact.normal) * float(-contact.depth + 1e-4);
    }
    return center;
}

vec3 CapsuleSweeper::SurfaceNormal(const SweepHit& hit, vec3 center) const {
    vec3 beyond = hit.point - center;
    beyond.y = 0;
    // Steps 1 cm sideways from the centre past the contact. A contact straight below has no
    // sideways direction, so there the ray goes through the point itself.
    beyond = glm::length(beyond) > 1e-5f ? glm::normalize(beyond) * 0.01f : vec3(0);
    btVector3 from = ToBt(hit.point + beyond + vec3(0, 0.05f, 0));
    btVector3 to = ToBt(hit.point + beyond - vec3(0, 0.1f, 0));
    ProbeRay ray(*this, from, to);
    world_.rayTest(from, to, ray);
    // A miss or a face that does not point upward falls back to the sweep's own normal.
    if (ray.hasHit() && ray.m_hitNormalWorld.y() > 0) return glm::normalize(ToVec3(ray.m_hitNormalWorld));
    return hit.normal;
}

}  // namespace sr
