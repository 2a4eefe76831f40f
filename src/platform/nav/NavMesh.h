#pragma once

#include "platform/core/Math.h"
#include "platform/geometry/Bounds.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshHit.h"

#include <vector>

namespace sr {

// Queries on the current world's navmesh (NavMeshSystem), which is baked
// on the first query if it is not there yet. Area masks: bit i is area i
// (NavigationStatic's `area`; 0 unless a marker says otherwise), so a mask
// of 1 asks for area 0 only and NavArea::kAllAreas for anything. Paths
// weigh each area by its cost.
class NavMesh {
public:
    static constexpr int AllAreas = NavArea::kAllAreas;

    // The current world's cost of walking a metre of `area` (1 unless set).
    static void SetAreaCost(int area, float cost);
    static float GetAreaCost(int area);

    // The nearest point of the navmesh within `maxDistance` of `point`, in
    // the areas of `areaMask`. False (hit.hit false) when there is none.
    static bool SamplePosition(vec3 point, NavMeshHit& hit, float maxDistance, int areaMask);
    // Every polygon of the navmesh as triangles; empty without a navmesh.
    static NavMeshTriangulation CalculateTriangulation();
    // The box round every vertex CalculateTriangulation would give, without
    // building it; empty without a navmesh.
    static Bounds CornerBounds();
    // Walks the surface from `source` toward `target`. True, with the spot
    // in hit, when an edge of the navmesh stops it on the way.
    static bool Raycast(vec3 source, vec3 target, NavMeshHit& hit, int areaMask);
    // The corners of the shortest path between two points on the navmesh
    // (each snapped to it first); empty when there is no path. A partial
    // path, ending as close as the mesh allows, counts as a path.
    static std::vector<vec3> CalculatePath(vec3 source, vec3 target, int areaMask);
};

}  // namespace sr
