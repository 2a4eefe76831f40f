#pragma once

#include "platform/core/Math.h"
#include "platform/geometry/Bounds.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

// A named range of a mesh's indices: one piece of a composed model ("torso",
// "wheels"), so a tool or a material can tell the pieces apart.
struct MeshPart {
    std::string name;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

// A triangle mesh on the CPU, in the engine's frame (+x right, +y up, +z
// forward, metres). Triangles are wound so that the cross product
// (b - a) x (c - a) points out of the surface, along its normal.
//
// `colors`, when present, holds one entry per vertex: rgb is the vertex's own
// colour and alpha says how much a material's colour tints it (1: fully, as
// a car's body; 0: not at all, as its black tyres). A mesh without colours
// reads as white and fully tinted.
struct MeshData {
    std::vector<vec3> positions;
    std::vector<vec3> normals;    // unit length, one per position
    std::vector<vec2> uvs;        // empty, or one per position
    std::vector<vec4> colors;     // empty, or one per position
    std::vector<std::uint32_t> indices;
    std::vector<MeshPart> parts;  // empty for a plain primitive
    Bounds bounds;
    // The same shape in fewer triangles, for when it is far off; null when
    // it has none (a box is as coarse as it gets).
    std::shared_ptr<const MeshData> coarse;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }
    const MeshPart* FindPart(std::string_view name) const;

    void RecalculateBounds();
    // Adds `other`, moved by `transform` (normals follow its inverse
    // transpose), as the part `partName` with the vertex colour `color`;
    // parts of the same name are merged when they are adjacent.
    void Append(const MeshData& other, const glm::mat4& transform, vec4 color, std::string_view partName);
};

}  // namespace sr
