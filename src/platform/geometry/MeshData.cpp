/*
 * Looks up named index ranges, recomputes bounds, and merges one mesh into another. Append places
 * the vertices first, then adds their indices shifted past the existing ones, and finally records
 * or extends a part.
 */
#include "platform/geometry/MeshData.h"

#include <glm/gtc/matrix_inverse.hpp>

namespace sr {

const MeshPart* MeshData::FindPart(std::string_view name) const {
    // The first match wins. The pointer refers into `parts`, so a later Append may invalidate it.
    for (const MeshPart& p : parts)
        if (p.name == name) return &p;
    return nullptr;
}

void MeshData::RecalculateBounds() {
    bounds = Bounds{};
    for (vec3 p : positions) bounds.Encapsulate(p);
}

void MeshData::Append(const MeshData& other, const glm::mat4& transform, vec4 color, std::string_view partName) {
    const auto base = static_cast<std::uint32_t>(positions.size());
    const auto firstIndex = static_cast<std::uint32_t>(indices.size());
    // Under uneven scaling the plain matrix would tilt normals off their surfaces; the inverse
    // transpose keeps them perpendicular.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    // A mirroring transform turns every triangle inside out; swap two corners to keep the winding outward.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;

    // Keep the optional streams either complete or absent.
    if (!other.uvs.empty() && uvs.size() < positions.size()) uvs.resize(positions.size(), vec2(0));
    // Earlier vertices without a colour become white and fully tinted, which is how a mesh without
    // colours reads.
    if (colors.size() < positions.size()) colors.resize(positions.size(), vec4(1));

    for (std::size_t i = 0; i < other.positions.size(); ++i) {
        vec3 p = vec3(transform * vec4(other.positions[i], 1));
        positions.push_back(p);
        normals.push_back(glm::normalize(normalMatrix * other.normals[i]));
        if (!uvs.empty()) uvs.push_back(other.uvs.empty() ? vec2(0) : other.uvs[i]);
        colors.push_back(other.colors.empty() ? color : other.colors[i] * color);
        bounds.Encapsulate(p);
    }
    // With base 8, the triangle 0, 1, 2 becomes 8, 9, 10, or 8, 10, 9 when mirrored. Leftover
    // indices short of a triangle are dropped.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
    auto count = static_cast<std::uint32_t>(indices.size()) - firstIndex;
    if (!parts.empty() && parts.back().name == partName &&
        parts.back().firstIndex + parts.back().indexCount == firstIndex)
        parts.back().indexCount += count;
    else
        parts.push_back({std::string(partName), firstIndex, count});
}

}  // namespace sr
