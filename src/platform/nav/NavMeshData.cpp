/*
 * Turns baked tiles into a Detour mesh with a query object, and gives the mesh back as triangles.
 * Create checks the grid, sizes the mesh, then checks, copies and adds the tiles one by one, and
 * attaches the query after them. A fault in one tile gives up the whole mesh, and the destructor
 * frees what was built so far. Triangulate only reads the finished mesh.
 */
#include "platform/nav/NavMeshData.h"

#include "platform/core/Log.h"
#include "platform/nav/NavTileCheck.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace sr {

std::unique_ptr<NavMeshData> NavMeshData::Create(const NavMeshTiles& tiles) {
    std::unique_ptr<NavMeshData> data(new NavMeshData());
    data->mesh_ = dtAllocNavMesh();
    data->query_ = dtAllocNavMeshQuery();
    if (!data->mesh_ || !data->query_) return nullptr;

    // Detour turns positions into whole tile numbers: keep them far from overflowing.
    constexpr float kMaxCoordinate = 1e6f;
    // Written as !(x <= limit) so that NaN, for which the comparison is false, is refused too.
    if (!(std::fabs(tiles.origin.x) <= kMaxCoordinate) || !(std::fabs(tiles.origin.y) <= kMaxCoordinate) ||
        !(std::fabs(tiles.origin.z) <= kMaxCoordinate) || !(tiles.tileWidth <= kMaxCoordinate) ||
        !(tiles.tileDepth <= kMaxCoordinate)) {
        Log::Error("navmesh: the tile grid's origin or size is beyond any world");
        return nullptr;
    }
    if (!tiles.tiles.empty() &&
        !(tiles.tileWidth >= NavMeshTiles::kMinTileSize && tiles.tileDepth >= NavMeshTiles::kMinTileSize)) {
        Log::Error("navmesh: tiles of {} x {} m are too small to search", tiles.tileWidth, tiles.tileDepth);
        return nullptr;
    }
    dtNavMeshParams params{};
    params.orig[0] = tiles.origin.x;
    params.orig[1] = tiles.origin.y;
    params.orig[2] = tiles.origin.z;
    // A mesh of no tiles (nothing walkable) still answers queries, each of
    // which walks the grid over its extent: give it a coarse one.
    constexpr float kEmptyGridTile = 1000;  // metres
    params.tileWidth = tiles.tiles.empty() ? kEmptyGridTile : tiles.tileWidth;
    params.tileHeight = tiles.tiles.empty() ? kEmptyGridTile : tiles.tileDepth;
    params.maxTiles = std::max<int>(1, static_cast<int>(tiles.tiles.size()));
    params.maxPolys = std::max(1, tiles.maxPolysPerTile);
    // With Detour's default 32-bit references, tile and polygon numbers share 22 bits: 1,024 tiles
    // (10 bits) of 4,096 polygons (12 bits) just fit, 2,048 such tiles do not.
    if (dtStatusFailed(data->mesh_->init(&params))) {
        Log::Error("navmesh: {} tiles of up to {} polygons do not fit one navmesh; bake with other tile sizes",
                   params.maxTiles, params.maxPolys);
        return nullptr;
    }
    for (const auto& tile : tiles.tiles) {
        if (const std::string fault = NavTileFault(tile, params.maxPolys); !fault.empty()) {
            Log::Error("navmesh: a tile has {}", fault);
            return nullptr;
        }
        dtMeshHeader header{};
        std::memcpy(&header, tile.data(), sizeof header);
        // Detour writes links into a tile's data and, under DT_TILE_FREE_DATA, releases it with
        // dtFree, so it needs a dtAlloc copy of its own. Until addTile succeeds, the copy is still
        // ours to free.
        auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!copy) return nullptr;
        std::memcpy(copy, tile.data(), tile.size());
        if (dtStatusFailed(
                data->mesh_->addTile(copy, static_cast<int>(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(copy);
            Log::Error("navmesh: tile {},{} could not be added", header.x, header.y);
            return nullptr;
        }
        data->polygonCount_ += header.polyCount;
        data->bounds_.Encapsulate(vec3(header.bmin[0], header.bmin[1], header.bmin[2]));
        data->bounds_.Encapsulate(vec3(header.bmax[0], header.bmax[1], header.bmax[2]));
    }
    if (dtStatusFailed(data->query_->init(data->mesh_, kMaxQueryNodes))) return nullptr;
    // The const reference is needed: dtNavMesh's public getTile is the const one. A slot without a
    // tile has a null header.
    const dtNavMesh& nav = *data->mesh_;
    for (int t = 0; t < nav.getMaxTiles(); ++t)
        if (const dtMeshTile* tile = nav.getTile(t); tile && tile->header)
            for (int v = 0; v < tile->header->vertCount; ++v)
                data->cornerBounds_.Encapsulate(vec3(tile->verts[v * 3], tile->verts[v * 3 + 1], tile->verts[v * 3 + 2]));
    return data;
}

// The query goes first because it points to the mesh. Either may be null after a failed Create,
// which Detour's free functions accept.
NavMeshData::~NavMeshData() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

NavMeshTriangulation NavMeshData::Triangulate() const {
    NavMeshTriangulation out;
    const dtNavMesh& nav = *mesh_;
    for (int t = 0; t < nav.getMaxTiles(); ++t) {
        const dtMeshTile* tile = nav.getTile(t);
        if (!tile || !tile->header) continue;
        // Polygons number their corners within their tile: after 10 vertices from earlier tiles,
        // corner 3 becomes index 13.
        const int base = static_cast<int>(out.vertices.size());
        for (int v = 0; v < tile->header->vertCount; ++v)
            out.vertices.emplace_back(tile->verts[v * 3], tile->verts[v * 3 + 1], tile->verts[v * 3 + 2]);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            // The other type, off-mesh connections, has two corners and no surface.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            // Detour polygons are convex: a fan from the first corner covers them.
            for (int k = 2; k < poly.vertCount; ++k) {
                // Five corners give (0,1,2), (0,2,3) and (0,3,4). One area goes in per triangle,
                // so areas[i] belongs to indices 3i to 3i + 2.
                out.indices.insert(out.indices.end(),
                                   {base + poly.verts[0], base + poly.verts[k - 1], base + poly.verts[k]});
                out.areas.push_back(poly.getArea());
            }
        }
    }
    return out;
}

}  // namespace sr
