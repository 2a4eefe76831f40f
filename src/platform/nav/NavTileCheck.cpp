/*
 * Checks one tile's bytes against what Detour takes for granted when it follows their indices, and
 * returns the first fault as text, or an empty string. It works inwards: the header, its counts,
 * the size those counts imply, then the contents of each array. The order is needed, because
 * arrays are read only once the layout is known to fit, and later loops index by counts that
 * earlier tests have bounded.
 */
#include "platform/nav/NavTileCheck.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace sr {

namespace {

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
std::int64_t Align4(std::int64_t size) { return (size + 3) & ~std::int64_t{3}; }

// The parts of a tile in the order Detour lays them out after the header.
struct Layout {
    std::int64_t verts, polys, links, detailMeshes, detailVerts, detailTris, bvTree, offMeshCons, end;
};

// Each part starts where the one before it ends, rounded up. The sums are 64-bit because a header
// may claim anything: 400,000,000 detail vertices need 4.8 billion bytes, which would wrap in 32
// bits and could seem to fit.
Layout LayoutOf(const dtMeshHeader& h) {
    Layout l{};
    l.verts = Align4(sizeof(dtMeshHeader));
    l.polys = l.verts + Align4(std::int64_t{sizeof(float)} * 3 * h.vertCount);
    l.links = l.polys + Align4(std::int64_t{sizeof(dtPoly)} * h.polyCount);
    l.detailMeshes = l.links + Align4(std::int64_t{sizeof(dtLink)} * h.maxLinkCount);
    l.detailVerts = l.detailMeshes + Align4(std::int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount);
    l.detailTris = l.detailVerts + Align4(std::int64_t{sizeof(float)} * 3 * h.detailVertCount);
    l.bvTree = l.detailTris + Align4(std::int64_t{4} * h.detailTriCount);
    l.offMeshCons = l.bvTree + Align4(std::int64_t{sizeof(dtBVNode)} * h.bvNodeCount);
    l.end = l.offMeshCons + Align4(std::int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
    return l;
}

// Copies the items out, since the bytes at `offset` need not be aligned for T. The caller must
// already know that count is not negative and that the range lies inside the tile.
template <class T>
std::vector<T> Read(std::span<const unsigned char> tile, std::int64_t offset, int count) {
    std::vector<T> items(static_cast<std::size_t>(count));
    if (count > 0) std::memcpy(items.data(), tile.data() + offset, sizeof(T) * items.size());
    return items;
}

// Far beyond any world the game builds, near enough that Detour's squared
// distances stay finite: with infinite distances its nearest-edge search
// finds no edge and reads through a null pointer.
constexpr float kMaxCoordinate = 1e6f;

// The negated test also refuses NaN, which compares false with everything.
bool Finite(const float* values, int count) {
    for (int i = 0; i < count; ++i)
        if (!(std::fabs(values[i]) <= kMaxCoordinate)) return false;
    return true;
}

std::string Polygon(int index, const char* what) {
    std::string text = "polygon ";
    text.append(std::to_string(index)).append(" ").append(what);
    return text;
}

}  // namespace

std::string NavTileFault(std::span<const unsigned char> tile, int maxPolysPerTile) {
    if (tile.size() < sizeof(dtMeshHeader)) return "shorter than a tile header";
    dtMeshHeader h{};
    std::memcpy(&h, tile.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return "not Detour tile data of this version";
    // A negative count would pull later offsets back, letting a bad layout pass the size test, and
    // would turn huge when cast to a vector size.
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                      h.bvNodeCount, h.offMeshConCount, h.offMeshBase})
        if (count < 0) return "a negative count in its header";
    if (h.polyCount > maxPolysPerTile) return "more polygons than the navmesh allows a tile";
    // Linking the tile in writes its last link whatever the count.
    if (h.maxLinkCount < 1) return "no room for links";
    // Vertex indices are 16-bit.
    if (h.vertCount > 0xffff) return "more vertices than a polygon can name";
    // Subtracts rather than adds, as the sum of two large counts could overflow an int. With 10
    // polygons and base 8, at most 2 connections pass.
    if (h.offMeshBase > h.polyCount || h.offMeshConCount > h.polyCount - h.offMeshBase)
        return "off-mesh connections beyond its polygons";
    // The detail loop below reads one entry for each polygon under offMeshBase.
    if (h.detailMeshCount < h.offMeshBase) return "fewer detail meshes than ground polygons";
    if (!Finite(h.bmin, 3) || !Finite(h.bmax, 3) || !std::isfinite(h.walkableClimb) || !std::isfinite(h.bvQuantFactor))
        return "bounds beyond any world";
    const Layout at = LayoutOf(h);
    // Must come before the first Read, which does no bounds test of its own. Extra bytes after the
    // end are accepted.
    if (at.end > static_cast<std::int64_t>(tile.size())) return "counts that need more data than the tile holds";

    const auto verts = Read<float>(tile, at.verts, h.vertCount * 3);
    if (!Finite(verts.data(), h.vertCount * 3)) return "a vertex beyond any world";
    const auto polys = Read<dtPoly>(tile, at.polys, h.polyCount);
    for (int p = 0; p < h.polyCount; ++p) {
        const dtPoly& poly = polys[p];
        const bool offMesh = poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION;
        // Ground polygons come first and off-mesh ones from offMeshBase on: with base 8, polygons
        // 0 to 7 must be ground.
        if (offMesh != (p >= h.offMeshBase)) return Polygon(p, "is of the wrong kind for its place");
        // Tested before the corner loop, which indexes fixed arrays of DT_VERTS_PER_POLYGON
        // entries. An off-mesh connection is a line, so two corners are enough for it.
        if (poly.vertCount > DT_VERTS_PER_POLYGON || poly.vertCount < (offMesh ? 2 : 3))
            return Polygon(p, "has an impossible corner count");
        for (int v = 0; v < poly.vertCount; ++v) {
            if (poly.verts[v] >= h.vertCount) return Polygon(p, "names a vertex the tile does not have");
            // 0 means no neighbour, and an inner neighbour is stored as its index plus 1: with 10
            // polygons, 10 names polygon 9 and 11 is refused. With DT_EXT_LINK set, the low byte
            // is a tile side from 0 to 7 instead.
            const unsigned short nei = poly.neis[v];
            if (nei & DT_EXT_LINK) {
                if ((nei & 0xff) > 7) return Polygon(p, "has an edge facing no side of the tile");
            } else if (nei != 0 && nei - 1 >= h.polyCount) {
                return Polygon(p, "names a neighbour the tile does not have");
            }
        }
    }
    const auto details = Read<dtPolyDetail>(tile, at.detailMeshes, h.detailMeshCount);
    const auto tris = Read<unsigned char>(tile, at.detailTris, h.detailTriCount * 4);
    for (int p = 0; p < h.offMeshBase; ++p) {
        const dtPolyDetail& d = details[p];
        // Widened first, because a base near the 32-bit limit plus a small count would wrap round
        // to a small number and pass.
        if (std::int64_t{d.vertBase} + d.vertCount > h.detailVertCount ||
            std::int64_t{d.triBase} + d.triCount > h.detailTriCount)
            return Polygon(p, "has detail beyond the tile's detail data");
        // Detour's nearest point on a polygon searches the edges its detail
        // marks as the outline, and reads through a null pointer if none is.
        constexpr int kAnyOutlineEdge = DT_DETAIL_EDGE_BOUNDARY | DT_DETAIL_EDGE_BOUNDARY << 2 | DT_DETAIL_EDGE_BOUNDARY << 4;
        bool outlined = false;
        for (int t = 0; t < d.triCount; ++t) {
            const unsigned char* tri = &tris[(d.triBase + t) * 4];
            // Corners below the polygon's own count name its vertices, and higher ones its extra
            // detail vertices: 5 corners and 2 extras allow 0 to 6.
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= polys[p].vertCount + d.vertCount)
                    return Polygon(p, "has a detail triangle naming a vertex it does not have");
            outlined = outlined || (tri[3] & kAnyOutlineEdge) != 0;
        }
        // Also refuses a polygon with no detail triangles, since the loop then never sets the
        // flag.
        if (!outlined) return Polygon(p, "has detail with no outline edge");
    }
    const auto detailVerts = Read<float>(tile, at.detailVerts, h.detailVertCount * 3);
    if (!Finite(detailVerts.data(), h.detailVertCount * 3)) return "a detail vertex beyond any world";
    const auto nodes = Read<dtBVNode>(tile, at.bvTree, h.bvNodeCount);
    for (int n = 0; n < h.bvNodeCount; ++n) {
        // A negative i is a skip: node 4 with -3 jumps to 7, which is allowed with 7 nodes, as
        // landing just past the last one ends the walk.
        const int i = nodes[n].i;
        // A leaf names its polygon; an inner node how many nodes to skip.
        if (i >= 0 ? i >= h.polyCount : std::int64_t{n} - i > h.bvNodeCount) return "a bounding-volume node out of range";
    }
    const auto links = Read<dtOffMeshConnection>(tile, at.offMeshCons, h.offMeshConCount);
    for (const dtOffMeshConnection& c : links) {
        // The polygon must lie in the off-mesh range, from offMeshBase up to the polygon count, so
        // a ground polygon is refused.
        if (c.poly < h.offMeshBase || c.poly >= h.polyCount) return "an off-mesh connection on no such polygon";
        // The six values are the x, y and z of the connection's two ends.
        if (!Finite(c.pos, 6) || !(std::fabs(c.rad) <= kMaxCoordinate)) return "an off-mesh connection beyond any world";
    }
    return "";
}

}  // namespace sr
