/*
 * Answers a character's movement questions against a Bullet world: how far the shape can travel,
 * how to push it out of an overlap and which way the ground faces. Each query runs one kind of
 * Bullet test with its own callback, and the callbacks share Ignores as their filter. The world,
 * shape, own object and owner are held by reference and must outlive the sweeper. The shape is
 * tested unrotated throughout; only its centre moves.
 */
#include "platform/physics/CapsuleSweeper.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>

namespace sr {

namespace {

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepCallback(const CapsuleSweeper& sweeper, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), sweeper_(sweeper), direction_((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !sweeper_.Ignores(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Both vectors have unit length, so this is a cosine: a wall parallel to the motion gives
        // 0 and is skipped, one met head-on gives -1 and counts. Returning before the base class
        // call leaves the closest fraction unchanged, so a farther surface can still become the
        // hit.
        if (n.dot(direction_) > btScalar(-1e-3)) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    const CapsuleSweeper& sweeper_;
    btVector3 direction_;
};

class DeepestContact : public btCollisionWorld::ContactResultCallback {
public:
    DeepestContact(const CapsuleSweeper& sweeper, const btCollisionObject& probe) : sweeper_(sweeper), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return !sweeper_.Ignores(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // The probe may come as either side: the normal points from b to a.
        btVector3 n = a->getCollisionObject() == &probe_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // Distances are negative in an overlap. Since depth starts at 0, mere proximity is not
        // recorded, and after -0.02 a contact at -0.05 takes over.
        if (cp.getDistance() < depth) {
            depth = cp.getDistance();
            normal = n;
        }
        return 0;
    }

    btScalar depth = 0;
    btVector3 normal{0, 1, 0};

private:
    const CapsuleSweeper& sweeper_;
    const btCollisionObject& probe_;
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
    // Too short a motion has no usable direction to normalize, so it reports no hit with the
    // fraction left at 1.
    if (glm::length(to - from) < 1e-7f) return result;
    btVector3 a = ToBt(from), b = ToBt(to);
    SweepCallback callback(*this, a, b);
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
