#pragma once

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace sr {

class Collider;

// Whether a query reports trigger volumes.
enum class QueryTriggers { Collide, Ignore };

// Queries on the current world's physics. Layer masks are 32 bits, bit n
// for GameObject::layer n. Queries see trigger volumes unless told to ignore
// them, and see colliders as the last physics step (or enable) placed them:
// a static object moved by code since the last step is found where it was.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Says whether a query takes a collider; the ones it does not take are
    // seen through, as if absent.
    using ColliderFilter = std::function<bool(const Collider&)>;
    // Rays asked to be longer (or infinite) are cut to this many metres.
    static constexpr float kMaxRayDistance = 10000;

    // The nearest collider along the ray, if any within `maxDistance`. A ray
    // that starts inside a collider does not report that collider.
    static bool Raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    static bool Raycast(vec3 origin, vec3 direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    // The nearest collider along the ray that `accepts` takes: the first of
    // RaycastAll's list that it takes, for the price of one nearest hit.
    static bool Raycast(vec3 origin, vec3 direction, RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                        QueryTriggers triggers, const ColliderFilter& accepts);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(vec3 origin, vec3 direction, float maxDistance = kInfinity,
                                              std::uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider a sphere of `radius` meets when swept from `origin`
    // along `direction` for `maxDistance`, nearest first, once each: the
    // distance is how far the sphere's centre travelled when it touched, and
    // the point is where. Colliders the sphere already overlaps at the start
    // and is moving away from are not reported.
    static std::vector<RaycastHit> SphereCastAll(vec3 origin, float radius, vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask = kAllLayers,
                                                 QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider touching or inside the sphere, through the broadphase:
    // the cost follows what is near, not the size of the scene. The order is
    // the broadphase's, the same on every run with the same input.
    static std::vector<Collider*> OverlapSphere(vec3 center, float radius, std::uint32_t layerMask = kAllLayers,
                                                QueryTriggers triggers = QueryTriggers::Collide);
    // The same into a caller's list (cleared first), to spare an allocation
    // per call; returns the count.
    static int OverlapSphereNonAlloc(vec3 center, float radius, std::vector<Collider*>& results,
                                     std::uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Collide);

    static vec3 gravity();
    static void SetGravity(vec3 g);
};

}  // namespace sr
