/*
 * Gathers world-space triangles, their areas and solid footprints into the lists a navmesh is
 * baked from. Vertices and triangles are only ever appended here, so a caller can note a count,
 * add meshes, then hand that count to SetArea or AddSolid to mark what came after it.
 */
#include "platform/nav/NavInputGeometry.h"

#include "platform/geometry/MeshData.h"

#include <glm/mat3x3.hpp>

#include <algorithm>
#include <utility>

namespace sr {

void NavInputGeometry::AddTriangles(std::span<const vec3> positions, std::span<const std::uint32_t> triangleIndices,
                                    const glm::mat4& toWorld) {
    // Incoming indices count from 0, so they are shifted past the vertices already held: with 4
    // present, index 2 becomes 6.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // No exact reserve here: a city adds thousands of small meshes, and
    // growing by exactly each one would copy everything every time.
    for (vec3 p : positions) vertices.push_back(vec3(toWorld * vec4(p, 1)));
    const bool mirrored = glm::determinant(glm::mat3(toWorld)) < 0;
    // Leftover indices that make no full triangle are dropped: 8 indices give 2 triangles.
    const std::size_t whole = triangleIndices.size() / 3 * 3;
    for (std::size_t i = 0; i < whole; i += 3) {
        std::uint32_t a = triangleIndices[i], b = triangleIndices[i + 1], c = triangleIndices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
    // Once areas is in use it must stay one entry per triangle.
    if (!areas.empty()) areas.resize(triangleCount(), 0);
}

void NavInputGeometry::AddMesh(const MeshData& mesh, const glm::mat4& toWorld) {
    AddTriangles(mesh.positions, mesh.indices, toWorld);
}

void NavInputGeometry::Append(const NavInputGeometry& other) {
    const std::size_t before = triangleCount();
    AddTriangles(other.vertices, other.indices, glm::mat4(1));
    solids.insert(solids.end(), other.solids.begin(), other.solids.end());
    if (other.areas.empty()) return;
    // AddTriangles may already have padded areas with zeros for the new triangles; cutting back to
    // the old count lets the loop push their real areas in the right places.
    areas.resize(before, 0);
    for (std::size_t t = 0; t < other.triangleCount(); ++t) areas.push_back(other.AreaOf(t));
}

void NavInputGeometry::SetArea(std::size_t firstTriangle, std::uint8_t area) {
    if (area == 0 && areas.empty()) return;
    areas.resize(triangleCount(), 0);
    for (std::size_t t = firstTriangle; t < areas.size(); ++t) areas[t] = area;
}

void NavInputGeometry::AddSolid(std::size_t firstVertex) {
    if (firstVertex >= vertices.size()) return;
    Solid solid;
    solid.bottom = solid.top = vertices[firstVertex].y;
    std::vector<vec2> points;
    for (std::size_t i = firstVertex; i < vertices.size(); ++i) {
        const vec3 v = vertices[i];
        points.emplace_back(v.x, v.z);
        solid.bottom = std::min(solid.bottom, v.y);
        solid.top = std::max(solid.top, v.y);
    }
    // Andrew's monotone chain: the lower hull, then the upper.
    std::sort(points.begin(), points.end(), [](vec2 a, vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Cross product of oa and ob; points on a straight edge fail the threshold and leave the hull.
    auto turnsLeft = [](vec2 o, vec2 a, vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x) > 1e-6f; };
    std::vector<vec2>& hull = solid.outline;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t start = hull.size();
        for (vec2 p : points) {
            while (hull.size() >= start + 2 && !turnsLeft(hull[hull.size() - 2], hull.back(), p)) hull.pop_back();
            hull.push_back(p);
        }
        // The last point of each pass is also the first of the other, so it is dropped here.
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    // Points that are too few or all in one line enclose no footprint.
    if (hull.size() >= 3) solids.push_back(std::move(solid));
}

Bounds NavInputGeometry::bounds() const {
    Bounds b;
    // Going through the indices leaves out vertices no triangle uses.
    for (std::uint32_t i : indices) b.Encapsulate(vertices[i]);
    return b;
}

}  // namespace sr
