/*
 * Answers ray, sphere sweep and sphere overlap queries against the current world. Each query goes
 * through Current, which flushes the physics world first, and then hands Bullet a collector. The
 * collector tests candidates twice: Admits judges the whole collision object by its filter group,
 * then InMask judges the single collider that was met, since a body's parts may differ in layer.
 * Lists from casts are sorted nearest first, while overlaps come in the order Bullet finds them.
 * Without a world or with unusable arguments, a query reports nothing found.
 */
#include "platform/physics/Physics.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeOverlap.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

// Null when no world is current, which callers must test. The flush lets a collider enabled
// earlier in the frame be found already.
PhysicsWorld* Current() {
    World* world = World::Current();
    if (!world) return nullptr;
    PhysicsWorld& physics = world->GetSystem<PhysicsWorld>();
    physics.Flush();
    return &physics;
}

// Layer 3 passes a mask of 8, as 8 >> 3 leaves bit 0 set. The & 31 keeps the shift below the
// mask's 32 bits, beyond which it would be undefined.
bool InMask(const Collider& c, std::uint32_t mask) { return (mask >> (unsigned(c.gameObject().layer()) & 31u)) & 1u; }

// Reads the filter group as layer bits, so one shared bit is enough to let the whole object
// through. An object without contact response counts as a trigger and passes only with Collide.
bool Admits(const btBroadphaseProxy* proxy, std::uint32_t mask, QueryTriggers triggers) {
    if (!(std::uint32_t(proxy->m_collisionFilterGroup) & mask)) return false;
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return triggers == QueryTriggers::Collide || object->hasContactResponse();
}

// Gathers ray hits, the nearest only or all of them, keeping only colliders
// on the mask's layers (a compound's parts may sit on different layers) that
// the filter, if any, takes.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(vec3 from, vec3 to, std::uint32_t mask, QueryTriggers triggers, bool all,
                 const Physics::ColliderFilter* accepts = nullptr)
        : from_(from), to_(to), mask_(mask), triggers_(triggers), all_(all), accepts_(accepts) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!Admits(proxy, mask_, triggers_)) return false;
        // A separate collider the filter refuses needs no narrow phase; a
        // body's parts are judged one by one as they are hit.
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!accepts_ || object->getUserIndex() != PhysicsWorld::kColliderObject) return true;
        // addSingleResult asks the filter again for the same collider, so it should give the same
        // answer each time.
        return (*accepts_)(*static_cast<const Collider*>(object->getUserPointer()));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's number in m_triangleIndex, which ColliderOf
        // needs to find the part. Shapes without such detail give -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, child);
        // Returning the fraction unchanged drops this hit without shortening the ray, so colliders
        // behind a refused one can still be found.
        if (!c || !InMask(*c, mask_) || (accepts_ && !(*accepts_)(*c))) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        RaycastHit hit;
        float fraction = float(r.m_hitFraction);
        // The fraction runs from 0 at from_ to 1 at to_: a 20 m ray hit at 0.25 gives a distance
        // of 5.
        hit.point = from_ + (to_ - from_) * fraction;
        hit.normal = glm::normalize(ToVec3(normal));
        hit.distance = glm::length(to_ - from_) * fraction;
        hit.collider = c;
        m_collisionObject = r.m_collisionObject;
        // The fraction stays as it was here, so Bullet goes on reporting farther hits. They arrive
        // in no order of distance, hence the sort in CastRay.
        if (all_) {
            hits.push_back(hit);
            return m_closestHitFraction;
        }
        if (hits.empty()) hits.push_back(hit);
        else hits.front() = hit;
        // Shortens the ray to this hit. Bullet then passes over what lies farther, so a later
        // report is a nearer one and may replace the stored hit.
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    std::vector<RaycastHit> hits;

private:
    vec3 from_, to_;
    std::uint32_t mask_;
    QueryTriggers triggers_;
    bool all_;
    const Physics::ColliderFilter* accepts_;
};

// Gathers every collider a swept sphere meets, the nearest contact of each.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    SweepCollector(vec3 from, vec3 to, std::uint32_t mask, QueryTriggers triggers)
        : from_(from), to_(to), mask_(mask), triggers_(triggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(proxy, mask_, triggers_); }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, child);
        if (!c || !InMask(*c, mask_)) return m_closestHitFraction;
        btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A surface facing along the sweep is one the sphere started inside
        // and is leaving.
        const vec3 n = glm::normalize(ToVec3(normal));
        // On a sweep along +x, a normal of (1, 0, 0) is dropped and one of (-1, 0, 0) is kept.
        if (glm::dot(n, to_ - from_) > 0) return m_closestHitFraction;
        const float fraction = float(r.m_hitFraction);
        const float distance = glm::length(to_ - from_) * fraction;
        // One collider can be reported several times, for instance by different triangles of a
        // mesh. After a contact at 4 m, one at 2.5 m replaces it and one at 3 m is then ignored.
        auto same = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit& h) { return h.collider == c; });
        if (same != hits.end() && same->distance <= distance) return m_closestHitFraction;
        RaycastHit hit;
        hit.point = ToVec3(r.m_hitPointLocal);  // a sweep's "local" point is in world space
        hit.normal = n;
        hit.distance = distance;
        hit.collider = c;
        if (same != hits.end()) *same = hit;
        else hits.push_back(hit);
        return m_closestHitFraction;
    }

    std::vector<RaycastHit> hits;

private:
    vec3 from_, to_;
    std::uint32_t mask_;
    QueryTriggers triggers_;
};

// The broadphase only compares boxes, and the corners of a sphere's box lie about 1.73 radii from
// its centre, so each candidate is tested again against its real shape. A separate object adds one
// collider at most, while a body adds each part that is touched.
class SphereCollector : public btBroadphaseAabbCallback {
public:
    SphereCollector(vec3 center, float radius, std::uint32_t mask, QueryTriggers triggers, std::vector<Collider*>& out)
        : center_(ToBt(center)), radius_(radius), mask_(mask), triggers_(triggers), out_(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (!Admits(proxy, mask_, triggers_)) return true;
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object->getUserIndex() == PhysicsWorld::kColliderObject) {
            auto* c = static_cast<Collider*>(object->getUserPointer());
            if (InMask(*c, mask_) &&
                SphereTouchesShape(*object->getCollisionShape(), object->getWorldTransform(), center_, radius_))
                out_.push_back(c);
        } else if (object->getUserIndex() == PhysicsWorld::kRigidbodyObject) {
            auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
            // Needs a body's shape to be a compound whose child i belongs to parts[i]. The loop
            // stops at the shorter of the two lists.
            auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
            const auto& parts = rb->compoundColliders();
            for (int i = 0; i < compound->getNumChildShapes() && i < int(parts.size()); ++i) {
                if (!InMask(*parts[i], mask_)) continue;
                btTransform pose = object->getWorldTransform() * compound->getChildTransform(i);
                if (SphereTouchesShape(*compound->getChildShape(i), pose, center_, radius_)) out_.push_back(parts[i]);
            }
        }
        return true;
    }

private:
    btVector3 center_;
    btScalar radius_;
    std::uint32_t mask_;
    QueryTriggers triggers_;
    std::vector<Collider*>& out_;
};

std::vector<RaycastHit> CastRay(vec3 origin, vec3 direction, float maxDistance, std::uint32_t mask,
                                QueryTriggers triggers, bool all, const Physics::ColliderFilter* accepts = nullptr) {
    PhysicsWorld* physics = Current();
    float length = glm::length(direction);
    // Written as !(x > 0) so that NaN is refused along with zero and negatives, since comparisons
    // with NaN are false. A zero direction would otherwise be divided by its own length.
    if (!physics || !(length > 0) || !(maxDistance > 0) || !std::isfinite(length)) return {};
    float distance = std::min(maxDistance, Physics::kMaxRayDistance);
    // The direction need not be of unit length: (0, 0, 5) with a distance of 10 ends 10 m along z.
    vec3 to = origin + direction / length * distance;
    RayCollector collector(origin, to, mask, triggers, all, accepts);
    physics->dynamics().rayTest(ToBt(origin), ToBt(to), collector);
    // A stable sort keeps hits at equal distance in the order Bullet reported them.
    if (all)
        std::stable_sort(collector.hits.begin(), collector.hits.end(),
                         [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // A member is not moved out on return by itself; without std::move the hits would be copied.
    return std::move(collector.hits);
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// Writes hit only on success, so after a miss the caller's old value is still there.
bool Physics::Raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggers triggers) {
    std::vector<RaycastHit> hits = CastRay(origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(vec3 origin, vec3 direction, float maxDistance, std::uint32_t layerMask,
                      QueryTriggers triggers) {
    return !CastRay(origin, direction, maxDistance, layerMask, triggers, false).empty();
}

// The filter is held by pointer for the length of this call only, so a temporary will do.
// Colliders it refuses do not block the ray.
bool Physics::Raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                      QueryTriggers triggers, const ColliderFilter& accepts) {
    std::vector<RaycastHit> hits = CastRay(origin, direction, maxDistance, layerMask, triggers, false, &accepts);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

// A mesh crossed in several triangles can appear once for each, unlike in SphereCastAll, which
// keeps one hit per collider.
std::vector<RaycastHit> Physics::RaycastAll(vec3 origin, vec3 direction, float maxDistance, std::uint32_t layerMask,
                                            QueryTriggers triggers) {
    return CastRay(origin, direction, maxDistance, layerMask, triggers, true);
}

std::vector<RaycastHit> Physics::SphereCastAll(vec3 origin, float radius, vec3 direction, float maxDistance,
                                               std::uint32_t layerMask, QueryTriggers triggers) {
    PhysicsWorld* physics = Current();
    const float length = glm::length(direction);
    if (!physics || !(length > 0) || !std::isfinite(length) || !(maxDistance > 0) || !(radius > 0)) return {};
    const vec3 to = origin + direction / length * std::min(maxDistance, Physics::kMaxRayDistance);
    btSphereShape sphere(radius);
    SweepCollector collector(origin, to, layerMask, triggers);
    // Both ends have the same rotation, so the sphere moves in a straight line without turning.
    // Its centre travels from origin to to.
    physics->dynamics().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), ToBt(origin)),
                                        btTransform(btQuaternion::getIdentity(), ToBt(to)), collector);
    std::stable_sort(collector.hits.begin(), collector.hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return std::move(collector.hits);
}

// Clears results even when the query is refused. A caller that keeps its vector also keeps its
// capacity, so repeated queries need no new memory unless they find more than before. A radius of
// 0 is accepted and tests a point; negative and NaN radii return 0.
int Physics::OverlapSphereNonAlloc(vec3 center, float radius, std::vector<Collider*>& results,
                                   std::uint32_t layerMask, QueryTriggers triggers) {
    results.clear();
    PhysicsWorld* physics = Current();
    if (!physics || !(radius >= 0)) return 0;
    SphereCollector collector(center, radius, layerMask, triggers, results);
    // Half the size of the search box: radius 2 around the origin searches from -2 to 2 on each
    // axis.
    btVector3 reach(radius, radius, radius);
    physics->dynamics().getBroadphase()->aabbTest(ToBt(center) - reach, ToBt(center) + reach, collector);
    return int(results.size());
}

std::vector<Collider*> Physics::OverlapSphere(vec3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggers triggers) {
    std::vector<Collider*> results;
    OverlapSphereNonAlloc(center, radius, results, layerMask, triggers);
    return results;
}

// Falls back to the default pull along y when no world is current, so callers need no check of
// their own.
vec3 Physics::gravity() {
    World* world = World::Current();
    return world ? world->GetSystem<PhysicsWorld>().gravity() : vec3(0, PhysicsWorld::kDefaultGravity, 0);
}

// Without a current world the value is dropped, not kept for a later one.
void Physics::SetGravity(vec3 g) {
    if (World* world = World::Current()) world->GetSystem<PhysicsWorld>().SetGravity(g);
}

}  // namespace sr
