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
    // One per triangle once any triangle is an obstacle only: 1 where nothing
    // may stand on it (a roof), 0 where it may be walked on. Empty: all may.
    std::vector<std::uint8_t> obstacleOnly;

    // Adds triangles moved by `toWorld`; a mirroring transform has its
    // triangles rewound so that they still face out.
    void AddTriangles(std::span<const vec3> positions, std::span<const std::uint32_t> triangleIndices,
                      const glm::mat4& toWorld);
    void AddMesh(const MeshData& mesh, const glm::mat4& toWorld);
    // Adds another geometry's triangles; with `walkable` false they all
    // become obstacles only.
    void Append(const NavInputGeometry& other, bool walkable = true);
    bool Walkable(std::size_t triangle) const { return triangle >= obstacleOnly.size() || obstacleOnly[triangle] == 0; }

    std::size_t triangleCount() const { return indices.size() / 3; }
    bool empty() const { return indices.empty(); }
    Bounds bounds() const;
};

}  // namespace sr
