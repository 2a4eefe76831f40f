#pragma once

#include "platform/geometry/MeshData.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace sr {

// Every mesh the game can name in data: the primitives (box, plane,
// cylinder, sphere, capsule, wedge) and the composed models (person, car,
// gun). See Primitives.h and Models.h for their sizes and pivots.
class MeshLibrary {
public:
    static std::span<const std::string_view> Names();
    // A fresh copy of the named mesh; nothing for a name no builder knows.
    static std::optional<MeshData> Build(std::string_view name);
    // The named mesh, built once and shared, with its coarse form for far
    // off where it has one; throws DataError naming the mesh and the known
    // names when there is none of that name.
    static std::shared_ptr<const MeshData> Shared(std::string_view name);
};

// Shorthand for MeshLibrary::Build.
std::optional<MeshData> BuildMesh(std::string_view name);

}  // namespace sr
