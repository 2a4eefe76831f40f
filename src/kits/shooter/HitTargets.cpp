/*
 * Finds what shots, blows and blasts touch, passing over trigger colliders and the ignored
 * object's subtree. Near turns overlapping colliders into the objects that carry hit receivers,
 * ready for HitReceiver::Send. ShotHit looks for a collider around the origin first and falls back
 * to FirstHit, which casts a ray.
 */
#include "kits/shooter/HitTargets.h"

#include "kits/shooter/HitReceiver.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>

namespace sr {

namespace {

// Climbs to the nearest object with a receiver, enabled or not; HitReceiver::Send checks that on
// delivery.
GameObject* ReceiverOf(GameObject& object) {
    for (GameObject* o = &object; o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<HitReceiver*>(c.get())) return o;
    return nullptr;
}

}  // namespace

bool HitTargets::IsWithin(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o == &root) return true;
    return false;
}

bool HitTargets::FirstHit(vec3 origin, vec3 direction, float range, std::uint32_t mask, const GameObject* ignore,
                          RaycastHit& hit) {
    if (!Physics::Raycast(origin, direction, hit, range, mask, QueryTriggers::Ignore)) return false;
    if (!ignore || !IsWithin(hit.collider->gameObject(), *ignore)) return true;
    // This relies on the list coming nearest first, since the first entry outside `ignore` is
    // taken.
    for (const RaycastHit& h : Physics::RaycastAll(origin, direction, range, mask, QueryTriggers::Ignore))
        if (!IsWithin(h.collider->gameObject(), *ignore)) {
            hit = h;
            return true;
        }
    return false;
}

bool HitTargets::ShotHit(vec3 origin, vec3 direction, float range, std::uint32_t mask, const GameObject* ignore,
                         RaycastHit& hit) {
    for (Collider* c : Physics::OverlapSphere(origin, 0, mask, QueryTriggers::Ignore)) {
        if (ignore && IsWithin(c->gameObject(), *ignore)) continue;
        // Starting inside a collider gives no entry point, so the hit sits at the origin with
        // distance 0.
        hit = RaycastHit{origin, -direction, 0, c};
        return true;
    }
    return FirstHit(origin, direction, range, mask, ignore, hit);
}

std::vector<GameObject*> HitTargets::Near(vec3 center, float radius, std::uint32_t mask, const GameObject* ignore) {
    std::vector<GameObject*> found;
    for (Collider* c : Physics::OverlapSphere(center, radius, mask, QueryTriggers::Ignore)) {
        if (ignore && IsWithin(c->gameObject(), *ignore)) continue;
        GameObject* target = ReceiverOf(c->gameObject());
        // A body with several colliders yields the same target repeatedly; keeping one entry stops
        // a single blow from counting twice.
        if (target && std::find(found.begin(), found.end(), target) == found.end()) found.push_back(target);
    }
    return found;
}

}  // namespace sr
