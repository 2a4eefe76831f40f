#pragma once

#include "platform/core/Math.h"
#include "platform/geometry/Bounds.h"
#include "platform/nav/NavMeshTiles.h"
#include "platform/nav/NavMeshTriangulation.h"

#include <memory>

class dtNavMesh;
class dtNavMeshQuery;

namespace sr {

// A live Detour navmesh and a query object over it.
class NavMeshData {
public:
    static constexpr int kMaxQueryNodes = 4096;

    // Nothing, with the reason logged, when the tiles do not fit together.
    static std::unique_ptr<NavMeshData> Create(const NavMeshTiles& tiles);
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    dtNavMesh& mesh() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    // The space the polygons take (empty for a mesh without polygons).
    const Bounds& bounds() const { return bounds_; }
    int polygonCount() const { return polygonCount_; }
    // The box round every polygon corner (Triangulate's vertices), kept from
    // the start so asking costs nothing; empty for a mesh without polygons.
    const Bounds& cornerBounds() const { return cornerBounds_; }

    NavMeshTriangulation Triangulate() const;

private:
    NavMeshData() = default;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    Bounds bounds_;
    Bounds cornerBounds_;
    int polygonCount_ = 0;
};

}  // namespace sr
