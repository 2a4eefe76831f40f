#pragma once

#include "platform/core/Math.h"
#include "platform/geometry/Bounds.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace sr {

struct MeshData;

// The triangles a navmesh is baked from, in world space. A triangle is
// walkable from the side its cross product (b - a) x (c - a) points to,
// the winding MeshData uses for outward faces.
struct NavInputGeometry {
    std::vector<vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    // One per triangle once any triangle is other than area 0: the navmesh
    // area (NavArea) a walkable triangle gives, or kObstacle where nothing
    // may stand on it (a roof). Empty: every triangle is area 0.
    std::vector<std::uint8_t> areas;
    static constexpr std::uint8_t kObstacle = 0xff;

    // A closed obstacle (a building, a parked car): the ground it stands on
    // is no place to walk either. Recast sees a box only as its faces, so
    // the ground runs on under it unless the footprint is cut out as well.
    struct Solid {
        std::vector<vec2> outline;  // the footprint (x, z), convex, anticlockwise seen from above
        float bottom = 0;
        float top = 0;
    };
    std::vector<Solid> solids;

    // Adds triangles moved by `toWorld`; a mirroring transform has its
    // triangles rewound so that they still face out.
    void AddTriangles(std::span<const vec3> positions, std::span<const std::uint32_t> triangleIndices,
                      const glm::mat4& toWorld);
    void AddMesh(const MeshData& mesh, const glm::mat4& toWorld);
    // Adds another geometry's triangles with their areas.
    void Append(const NavInputGeometry& other);
    // Gives every triangle from `firstTriangle` on the area (or kObstacle).
    void SetArea(std::size_t firstTriangle, std::uint8_t area);
    // Makes the vertices from `firstVertex` on one solid: their footprint's
    // convex hull, from their lowest point to their highest.
    void AddSolid(std::size_t firstVertex);
    std::uint8_t AreaOf(std::size_t triangle) const { return triangle < areas.size() ? areas[triangle] : 0; }
    bool Walkable(std::size_t triangle) const { return AreaOf(triangle) != kObstacle; }

    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    Bounds bounds() const;
};

}  // namespace sr
