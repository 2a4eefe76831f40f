/*
 * Turns world-space triangles into Detour navmesh tiles. Bake checks settings and size, lays a
 * grid of tiles over the bounds, sorts the triangles into one bucket per tile and lets up to four
 * threads run the Recast steps on them. The threads share one constant TileBaker and write to
 * separate result slots, which are read only after all have finished. A tile with nothing to walk
 * on is left out, while a single failed tile fails the whole bake. An interrupt is a process-wide
 * flag, looked at between tiles.
 */
#include "platform/nav/NavMeshBuilder.h"

#include "platform/core/Log.h"
#include "platform/nav/NavArea.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdarg>
#include <memory>
#include <thread>

namespace sr {
namespace {

// Detour's own limit per polygon; dtCreateNavMeshData refuses meshes with more.
constexpr int kMaxVertsPerPoly = 6;
constexpr float kEdgeMaxLength = 12;       // metres
constexpr float kEdgeMaxError = 1.3f;      // cells
// Counted in cells, so the real size follows the cell size: 64 cells of 0.25 m are 4 square
// metres.
constexpr int kRegionMinCells = 8 * 8;     // smaller islands are dropped
constexpr int kRegionMergeCells = 20 * 20; // smaller regions merge into neighbours
constexpr float kDetailSampleCells = 6;
constexpr float kDetailMaxErrorCells = 1;
constexpr unsigned kMaxBakeThreads = 4;
constexpr float kSurfaceLift = 0.01f;  // metres

// What one bake may take on. The city is about 0.8 km square in some 1,800
// tiles; a stray scale on a navigation static (a floor 20 km wide) would
// otherwise bake for minutes and take gigabytes before failing.
constexpr double kMaxBakeArea = 25e6;      // square metres
constexpr long long kMaxBakeTiles = 16384;
constexpr int kMaxTileCells = 4096;        // cells along a tile's side, border included

// Atomic because Interrupt may be called from another thread while the workers read it.
std::atomic<bool> gInterrupted{false};

// Recast reports through its context; only its errors are worth a line.
class BakeContext : public rcContext {
public:
    // True switches logging on; without it Recast would not call doLog.
    BakeContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int) override {
        if (category == RC_LOG_ERROR) Log::Warn("navmesh bake: {}", message);
    }
};

// Recast's objects must go back through its own free functions. Held this way, they are released
// on every early return from a tile.
struct Deleters {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Deleters>;

// Empty data with failed false means the tile has no walkable ground, which is a normal outcome
// and must be kept apart from a failure.
struct TileResult {
    std::vector<unsigned char> data;
    int polyCount = 0;
    bool failed = false;
};

// Bakes single tiles. The settings are turned into cells once in the constructor, and Bake changes
// no members, so several threads can use one baker at once. It holds the geometry by reference, so
// that must outlive it.
class TileBaker {
public:
    TileBaker(const NavInputGeometry& geometry, const NavMeshSettings& s, const Bounds& bounds, int tileCells)
        : geometry_(geometry), bounds_(bounds) {
        cfg_.cs = s.cellSize;
        cfg_.ch = s.cellHeight;
        cfg_.walkableSlopeAngle = s.agentMaxSlope;
        // Rounds against the agent: height and radius up, climb down, so no place counts as
        // passable only through rounding. With 0.3 m cell height, a 2 m agent needs 7 cells (2.1
        // m) and a 0.5 m climb becomes 1 cell (0.3 m).
        cfg_.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
        cfg_.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
        cfg_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
        cfg_.maxEdgeLen = static_cast<int>(kEdgeMaxLength / s.cellSize);
        cfg_.maxSimplificationError = kEdgeMaxError;
        cfg_.minRegionArea = kRegionMinCells;
        cfg_.mergeRegionArea = kRegionMergeCells;
        cfg_.maxVertsPerPoly = kMaxVertsPerPoly;
        cfg_.tileSize = tileCells;
        // Each tile is baked with a margin of its surroundings, so erosion and regions at its edge
        // take the neighbouring ground into account. A radius of 3 cells gives a border of 6, and
        // a tile of 128 cells a grid of 140.
        cfg_.borderSize = cfg_.walkableRadius + 3;
        cfg_.width = cfg_.tileSize + cfg_.borderSize * 2;
        cfg_.height = cfg_.tileSize + cfg_.borderSize * 2;
        cfg_.detailSampleDist = s.cellSize * kDetailSampleCells;
        cfg_.detailSampleMaxError = s.cellHeight * kDetailMaxErrorCells;
        agentHeight_ = s.agentHeight;
        agentRadius_ = s.agentRadius;
        agentClimb_ = s.agentMaxClimb;
        tileWidth_ = static_cast<float>(tileCells) * s.cellSize;
    }

    float tileWidth() const { return tileWidth_; }
    float borderWidth() const { return static_cast<float>(cfg_.borderSize) * cfg_.cs; }

    TileResult Bake(int tx, int tz, const std::vector<int>& triangles) const {
        TileResult out;
        if (triangles.empty()) return out;
        BakeContext ctx;
        // A copy, because the bounds differ from tile to tile and cfg_ is shared between threads.
        rcConfig cfg = cfg_;
        const float border = borderWidth();
        // The tile's own square grown by the border. With tiles 32 m wide, a border of 1.5 m and
        // bounds starting at 0, tile 1 covers x from 30.5 to 65.5.
        cfg.bmin[0] = bounds_.min.x + static_cast<float>(tx) * tileWidth_ - border;
        // Recast tops a flat surface one voxel above the voxel it lies on.
        // Starting the grid just short of a voxel below the lowest point
        // puts surfaces at whole voxels from it (floors, kerbs, decks) a
        // hair above the ground instead of a voxel above it, so walkers'
        // feet touch the ground.
        cfg.bmin[1] = bounds_.min.y - cfg.ch + kSurfaceLift;
        cfg.bmin[2] = bounds_.min.z + static_cast<float>(tz) * tileWidth_ - border;
        cfg.bmax[0] = bounds_.min.x + static_cast<float>(tx + 1) * tileWidth_ + border;
        cfg.bmax[1] = bounds_.max.y;
        cfg.bmax[2] = bounds_.min.z + static_cast<float>(tz + 1) * tileWidth_ + border;

        const auto* verts = reinterpret_cast<const float*>(geometry_.vertices.data());
        const int nv = static_cast<int>(geometry_.vertices.size());
        // Only the triangle list is cut down to this tile. The vertices are passed whole, so the
        // indices need no renumbering.
        std::vector<int> tris;
        tris.reserve(triangles.size() * 3);
        for (int t : triangles)
            for (int k = 0; k < 3; ++k) tris.push_back(static_cast<int>(geometry_.indices[t * 3 + k]));
        const int nt = static_cast<int>(triangles.size());

        Owned<rcHeightfield> solid(rcAllocHeightfield());
        if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return Failed(out);
        // Triangles start as unwalkable and only those within the slope limit are marked. Steep
        // ones keep RC_NULL_AREA whatever area they were given, but are still rasterised and so
        // still block.
        std::vector<unsigned char> areas(static_cast<std::size_t>(nt), RC_NULL_AREA);
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, tris.data(), nt, areas.data());
        // Recast's area 0 is "nothing": our area a is Recast's a + 1. Where
        // spans of two areas merge (a road laid on the ground) the higher
        // Recast area wins, so a higher area overrides what it lies on.
        // Obstacles only (roofs) still block, but nothing stands on them.
        for (std::size_t i = 0; i < triangles.size(); ++i) {
            if (areas[i] == RC_NULL_AREA) continue;
            const std::uint8_t area = geometry_.AreaOf(static_cast<std::size_t>(triangles[i]));
            areas[i] = area == NavInputGeometry::kObstacle ? RC_NULL_AREA : static_cast<unsigned char>(area + 1);
        }
        if (!rcRasterizeTriangles(&ctx, verts, nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
            return Failed(out);
        // This filter makes spans walkable, such as kerbs low enough to step on, while the two
        // after it take walkability away. Run later, it could bring back ledges they had ruled
        // out.
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

        Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
        if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
            return Failed(out);
        // The compact field has all that the later steps need. Freeing the full one now lowers the
        // peak memory while several tiles bake at once.
        solid.reset();
        // Has to come before the erosion, which then keeps the agent's radius clear of the cut
        // footprints as it does of other edges.
        CutSolids(ctx, cfg, *chf);
        if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return Failed(out);
        // The region step reads these distances, so it can't run first.
        if (!rcBuildDistanceField(&ctx, *chf)) return Failed(out);
        if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return Failed(out);

        Owned<rcContourSet> contours(rcAllocContourSet());
        if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
            return Failed(out);
        // No contours means no walkable ground here: an empty tile, not a failure.
        if (contours->nconts == 0) return out;

        Owned<rcPolyMesh> mesh(rcAllocPolyMesh());
        if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return Failed(out);
        Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
        if (!detail ||
            !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
            return Failed(out);
        if (mesh->npolys == 0) return out;
        // Detour refuses a tile with this many vertices. Testing here lets the warning say which
        // tile it was and what helps.
        if (mesh->nverts >= 0xffff) {
            Log::Warn("navmesh bake: tile {},{} has {} vertices, more than a tile can hold; use smaller tiles", tx, tz,
                      mesh->nverts);
            return Failed(out);
        }
        // Undoes the shift by one made before rasterising, so Recast's 4 is our area 3 again, with
        // flag 8. This must be done before dtCreateNavMeshData copies the areas and flags; the
        // flags are what query filters match against.
        for (int i = 0; i < mesh->npolys; ++i) {
            mesh->areas[i] = static_cast<unsigned char>(mesh->areas[i] - 1);
            mesh->flags[i] = NavArea::FlagsOf(mesh->areas[i]);
        }

        dtNavMeshCreateParams p{};
        p.verts = mesh->verts;
        p.vertCount = mesh->nverts;
        p.polys = mesh->polys;
        p.polyAreas = mesh->areas;
        p.polyFlags = mesh->flags;
        p.polyCount = mesh->npolys;
        p.nvp = mesh->nvp;
        p.detailMeshes = detail->meshes;
        p.detailVerts = detail->verts;
        p.detailVertsCount = detail->nverts;
        p.detailTris = detail->tris;
        p.detailTriCount = detail->ntris;
        // These three are in metres, unlike the cell counts in the config.
        p.walkableHeight = agentHeight_;
        p.walkableRadius = agentRadius_;
        p.walkableClimb = agentClimb_;
        p.tileX = tx;
        p.tileY = tz;
        p.tileLayer = 0;
        rcVcopy(p.bmin, mesh->bmin);
        rcVcopy(p.bmax, mesh->bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        // The tree lets Detour find the polygons near a point without going through the whole
        // tile.
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        // Detour allocates the buffer, so it is copied into the vector and given back with dtFree.
        if (!dtCreateNavMeshData(&p, &data, &size)) return Failed(out);
        out.data.assign(data, data + size);
        dtFree(data);
        out.polyCount = mesh->npolys;
        return out;
    }

private:
    static TileResult& Failed(TileResult& r) {
        r.failed = true;
        return r;
    }

    // The ground under each closed obstacle of the tile is no floor: from a
    // step below the solid's base (a building on a plinth) to its top.
    void CutSolids(BakeContext& ctx, const rcConfig& cfg, rcCompactHeightfield& chf) const {
        std::vector<float> verts;
        for (const NavInputGeometry::Solid& solid : geometry_.solids) {
            // Needs at least one outline point. The outline's second coordinate is world z, which
            // is why y is compared with index 2 of the bounds below.
            vec2 low = solid.outline.front(), high = low;
            for (vec2 p : solid.outline) {
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
            if (high.x < cfg.bmin[0] || low.x > cfg.bmax[0] || high.y < cfg.bmin[2] || low.y > cfg.bmax[2]) continue;
            verts.clear();
            // The outline gives only the sideways shape; the height range is passed separately. A
            // solid with its base at 10 and a climb of 0.4 clears floors from 9.6 up to its top.
            for (vec2 p : solid.outline) verts.insert(verts.end(), {p.x, solid.bottom, p.y});
            rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(solid.outline.size()), solid.bottom - agentClimb_,
                                 solid.top, RC_NULL_AREA, chf);
        }
    }

    const NavInputGeometry& geometry_;
    Bounds bounds_;
    rcConfig cfg_{};
    float agentHeight_ = 0, agentRadius_ = 0, agentClimb_ = 0, tileWidth_ = 0;
};

}  // namespace

// Only raises the flag. Tiles already being baked are finished first, and the bake then returns
// nothing.
void NavMeshBuilder::Interrupt() { gInterrupted = true; }

// Returns nullopt when the bake is refused, fails or is interrupted, and a result without tiles
// when there is simply nothing to walk on.
std::optional<NavMeshTiles> NavMeshBuilder::Bake(const NavInputGeometry& geometry, const NavMeshSettings& settings) {
    if (std::string problem = settings.Problem(); !problem.empty()) {
        Log::Error("navmesh settings: {}", problem);
        return std::nullopt;
    }
    NavMeshTiles result;
    if (geometry.empty()) return result;
    const Bounds bounds = geometry.bounds();
    const vec3 extent = bounds.max - bounds.min;
    // Must come before the sizes are turned into integers, as converting an infinite or NaN value
    // is undefined.
    if (!std::isfinite(extent.x) || !std::isfinite(extent.y) || !std::isfinite(extent.z)) {
        Log::Error("navmesh bake refused: the navigation statics reach no finite bounds");
        return std::nullopt;
    }
    // Sizes in whole cells as 64-bit numbers: a huge area must be refused,
    // not overflow into a small one.
    const auto cells = [&](float metres) { return static_cast<long long>(std::ceil(metres / settings.cellSize)) + 1; };
    // One cell more than the rounded-up extent, so 10 m at 0.25 m cells counts as 41.
    const long long gridW = cells(extent.x), gridH = cells(extent.z);
    const long long smallest = static_cast<long long>(std::ceil(NavMeshTiles::kMinTileSize / settings.cellSize));
    // With no tile size set, a single tile takes in the longer side, but is never smaller than
    // kMinTileSize. With one set, the counts round up: 300 cells in tiles of 128 need 3.
    const long long tileCells = settings.tileSize > 0 ? settings.tileSize : std::max({gridW, gridH, smallest});
    const long long tilesX = std::max(1LL, (gridW + tileCells - 1) / tileCells);
    const long long tilesZ = std::max(1LL, (gridH + tileCells - 1) / tileCells);
    const double area = static_cast<double>(extent.x) * static_cast<double>(extent.z);
    // Tested before the buckets are allocated and before tileCells is narrowed to int, so an
    // oversized bake costs nothing.
    if (area > kMaxBakeArea || tilesX * tilesZ > kMaxBakeTiles || tileCells > kMaxTileCells) {
        Log::Error("navmesh bake refused: the navigation statics span {:.0f} x {:.0f} m in {} x {} tiles of {} cells; "
                   "a bake takes at most {:.0f} square km and {} tiles of at most {} cells (a navigation static "
                   "scaled far too large?)",
                   extent.x, extent.z, tilesX, tilesZ, tileCells, kMaxBakeArea / 1e6, kMaxBakeTiles, kMaxTileCells);
        return std::nullopt;
    }
    TileBaker baker(geometry, settings, bounds, static_cast<int>(tileCells));

    // Each triangle goes to every tile its footprint (grown by the tile
    // border) touches, so a tile rasterises only what can reach it.
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(tilesX * tilesZ));
    const float tile = baker.tileWidth(), border = baker.borderWidth();
    auto cellOf = [&](float v, float origin, long long count) {
        // The border can push a footprint past the outer edge of the grid, for instance to -1; the
        // clamp brings it back to the nearest tile.
        return static_cast<int>(std::clamp(static_cast<long long>(std::floor((v - origin) / tile)), 0LL, count - 1));
    };
    for (std::size_t t = 0; t < geometry.triangleCount(); ++t) {
        const vec3& a = geometry.vertices[geometry.indices[t * 3]];
        const vec3& b = geometry.vertices[geometry.indices[t * 3 + 1]];
        const vec3& c = geometry.vertices[geometry.indices[t * 3 + 2]];
        const vec3 lo = glm::min(a, glm::min(b, c)), hi = glm::max(a, glm::max(b, c));
        // With tiles 32 m wide and a 1.5 m border, a triangle from x 33 to 34 is widened to 31.5
        // to 35.5. It goes to tiles 0 and 1, because it lies in the margin of tile 0.
        const int x0 = cellOf(lo.x - border, bounds.min.x, tilesX), x1 = cellOf(hi.x + border, bounds.min.x, tilesX);
        const int z0 = cellOf(lo.z - border, bounds.min.z, tilesZ), z1 = cellOf(hi.z + border, bounds.min.z, tilesZ);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) buckets[static_cast<std::size_t>(z * tilesX + x)].push_back(static_cast<int>(t));
    }

    // Sized before the threads start and never resized while they run, so workers can fill their
    // own slots without a lock.
    std::vector<TileResult> baked(buckets.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Every worker takes the next free index, so a slow tile doesn't hold up the others. The
        // index is z * tilesX + x taken apart again: with 3 tiles in x, index 7 is tile 1,2.
        for (std::size_t i = next++; i < buckets.size() && !gInterrupted; i = next++)
            baked[i] = baker.Bake(static_cast<int>(i % static_cast<std::size_t>(tilesX)),
                                  static_cast<int>(i / static_cast<std::size_t>(tilesX)), buckets[i]);
    };
    // hardware_concurrency may return 0 when the count is unknown; the clamp makes that 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxBakeThreads);
    {
        // The calling thread works too, so the pool holds one thread fewer: 3 for a limit of 4, or
        // 1 if there are just 2 tiles. The jthreads join as the block closes, so nothing below
        // reads a result still being written.
        std::vector<std::jthread> pool;
        for (unsigned i = 1; i < std::min<std::size_t>(threads, buckets.size()); ++i) pool.emplace_back(work);
        work();
    }

    // Reads and lowers the flag in one go, so the next bake can run. A request that comes in after
    // the last tile still discards the result. The counter runs past the end as workers look for
    // more, hence the min.
    if (gInterrupted.exchange(false)) {
        Log::Warn("navmesh bake stopped on request after {} of {} tiles", std::min(next.load(), buckets.size()),
                  buckets.size());
        return std::nullopt;
    }
    result.origin = bounds.min;
    result.tileWidth = tile;
    result.tileDepth = tile;
    for (TileResult& r : baked) {
        if (r.failed) {
            Log::Error("navmesh bake failed ({} triangles, {} x {} tiles)", geometry.triangleCount(), tilesX, tilesZ);
            return std::nullopt;
        }
        // Gaps in the list do no harm, since the tile data carries its own grid position.
        if (r.data.empty()) continue;
        // The largest count of any one tile, not the sum.
        result.maxPolysPerTile = std::max(result.maxPolysPerTile, r.polyCount);
        result.tiles.push_back(std::move(r.data));
    }
    return result;
}

}  // namespace sr
