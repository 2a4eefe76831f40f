/*
 * Answers nearest-point, straight-line and path queries against the navmesh of the running world.
 * Nothing is kept between calls: the system and its mesh are looked up afresh, and a missing world
 * or mesh gives the empty or false answer. The three point queries build a Detour filter from the
 * area mask and the system's costs, then snap their points to polygons, since Detour works from
 * polygon references and not from bare positions.
 */
#include "platform/nav/NavMesh.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <cmath>

namespace sr {
namespace {

// Caps polygons and corners alike. When a route crosses more polygons, findPath keeps the first
// 256 and still succeeds, so CalculatePath treats it as a partial path.
constexpr int kMaxPathPolys = 256;
// How far above and below a point a raycast or path end looks for the surface.
constexpr vec3 kEndExtents = NavMeshAgent::kSearchExtents;

NavMeshSystem* CurrentSystem() {
    World* world = World::Current();
    if (!world) {
        Log::Warn("navmesh query with no world running");
        return nullptr;
    }
    return &world->GetSystem<NavMeshSystem>();
}

NavMeshData* CurrentNavMesh() {
    NavMeshSystem* system = CurrentSystem();
    return system ? system->navMesh() : nullptr;
}

// Called with a navmesh present, so there is a current world.
dtQueryFilter FilterOf(int areaMask) {
    // A polygon passes when its flag is in the include mask; with no exclude flags nothing else
    // can refuse it. Mask 5 lets through areas 0 and 2.
    dtQueryFilter filter;
    filter.setIncludeFlags(NavArea::IncludeFlags(areaMask));
    filter.setExcludeFlags(0);
    World::Current()->GetSystem<NavMeshSystem>().ApplyAreaCosts(filter);
    return filter;
}

vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

int AreaOf(const NavMeshData& nav, dtPolyRef ref) {
    // Real areas run from 0 to 15, so -1 can't be mistaken for one.
    unsigned char area = 0;
    return dtStatusSucceed(nav.mesh().getPolyArea(ref, &area)) ? area : -1;
}

}  // namespace

void NavMesh::SetAreaCost(int area, float cost) {
    if (NavMeshSystem* system = CurrentSystem()) system->SetAreaCost(area, cost);
}

float NavMesh::GetAreaCost(int area) {
    NavMeshSystem* system = CurrentSystem();
    return system ? system->GetAreaCost(area) : 1.0f;
}

bool NavMesh::SamplePosition(vec3 point, NavMeshHit& hit, float maxDistance, int areaMask) {
    hit = NavMeshHit{};
    NavMeshData* nav = CurrentNavMesh();
    // Written as a negation so that a NaN distance is refused too. One NaN or infinite coordinate
    // makes the sum non-finite, so a single test covers all three.
    if (!nav || !(maxDistance >= 0) || !std::isfinite(point.x + point.y + point.z)) return false;
    const dtQueryFilter filter = FilterOf(areaMask);
    const vec3 extents(maxDistance);
    dtPolyRef ref = 0;
    float nearest[3] = {};
    if (dtStatusFailed(nav->query().findNearestPoly(&point.x, &extents.x, &filter, &ref, nearest)) || !ref)
        return false;
    const vec3 found = ToVec(nearest);
    const float distance = glm::distance(point, found);
    // The search volume is a box, whose corners lie further off than maxDistance. With 2 allowed,
    // a point 1.5 away in both x and z is in the box but 2.12 away, and is refused here.
    if (distance > maxDistance) return false;
    hit.position = found;
    hit.distance = distance;
    hit.area = AreaOf(*nav, ref);
    hit.hit = true;
    return true;
}

NavMeshTriangulation NavMesh::CalculateTriangulation() {
    NavMeshData* nav = CurrentNavMesh();
    return nav ? nav->Triangulate() : NavMeshTriangulation{};
}

Bounds NavMesh::CornerBounds() {
    NavMeshData* nav = CurrentNavMesh();
    return nav ? nav->cornerBounds() : Bounds{};
}

bool NavMesh::Raycast(vec3 source, vec3 target, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    NavMeshData* nav = CurrentNavMesh();
    if (!nav) return false;
    const dtQueryFilter filter = FilterOf(areaMask);
    dtPolyRef start = 0;
    float from[3] = {};
    if (dtStatusFailed(nav->query().findNearestPoly(&source.x, &kEndExtents.x, &filter, &start, from)) || !start)
        return false;
    float t = 0;
    float normal[3] = {};
    std::array<dtPolyRef, kMaxPathPolys> path{};
    int count = 0;
    if (dtStatusFailed(
            nav->query().raycast(start, from, &target.x, &filter, &t, normal, path.data(), &count, kMaxPathPolys)))
        return false;
    const vec3 origin = ToVec(from);
    // Detour leaves t at FLT_MAX when the ray arrives, and otherwise gives the fraction travelled:
    // from x 0 toward x 10, t 0.4 stops at x 4. The height of the end comes from the straight
    // line, not from the surface.
    const bool blocked = t <= 1;
    const vec3 end = blocked ? origin + (target - origin) * t : target;
    hit.position = end;
    hit.normal = ToVec(normal);
    hit.distance = glm::distance(origin, end);
    hit.area = count > 0 ? AreaOf(*nav, path[static_cast<std::size_t>(count - 1)]) : -1;
    hit.hit = blocked;
    return blocked;
}

std::vector<vec3> NavMesh::CalculatePath(vec3 source, vec3 target, int areaMask) {
    NavMeshData* nav = CurrentNavMesh();
    if (!nav) return {};
    const dtQueryFilter filter = FilterOf(areaMask);
    dtNavMeshQuery& query = nav->query();
    dtPolyRef startRef = 0, endRef = 0;
    float from[3] = {}, to[3] = {};
    // The statuses are not needed: a search that finds nothing leaves its reference at 0, which
    // the test below catches.
    query.findNearestPoly(&source.x, &kEndExtents.x, &filter, &startRef, from);
    query.findNearestPoly(&target.x, &kEndExtents.x, &filter, &endRef, to);
    if (!startRef || !endRef) return {};
    std::array<dtPolyRef, kMaxPathPolys> polys{};
    int polyCount = 0;
    if (dtStatusFailed(query.findPath(startRef, endRef, from, to, &filter, polys.data(), &polyCount, kMaxPathPolys)) ||
        polyCount == 0)
        return {};
    // A partial path ends in the polygon nearest the target: aim at the
    // point of it closest to the target.
    if (polys[static_cast<std::size_t>(polyCount - 1)] != endRef)
        query.closestPointOnPoly(polys[static_cast<std::size_t>(polyCount - 1)], to, to, nullptr);
    // Pulls the polygon corridor tight into corner points, three floats each, so corner i starts
    // at i * 3.
    std::array<float, kMaxPathPolys * 3> corners{};
    int cornerCount = 0;
    if (dtStatusFailed(query.findStraightPath(from, to, polys.data(), polyCount, corners.data(), nullptr, nullptr,
                                              &cornerCount, kMaxPathPolys)))
        return {};
    std::vector<vec3> path;
    for (int i = 0; i < cornerCount; ++i) path.push_back(ToVec(&corners[static_cast<std::size_t>(i * 3)]));
    return path;
}

}  // namespace sr
