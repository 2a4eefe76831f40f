/*
 * Turns mesh names into geometry through a table of builder functions. Build runs the matching
 * builder on every call, while Shared keeps the first result in a locked cache and attaches a
 * coarser form where the second table has one. The list of names is derived from the first table,
 * so lookup and error text agree.
 */
#include "platform/geometry/MeshLibrary.h"

#include "platform/core/DataError.h"
#include "platform/geometry/Models.h"
#include "platform/geometry/Primitives.h"

#include <array>
#include <map>
#include <mutex>
#include <string>

namespace sr {

namespace {

// Lambdas without captures convert to this plain function pointer, which lets the tables be
// constexpr and each entry fix its own arguments.
struct Builder {
    std::string_view name;
    MeshData (*build)();
};

constexpr Builder kBuilders[] = {
    {"box", [] { return Primitives::Box(); }},
    {"plane", [] { return Primitives::Plane(); }},
    {"cylinder", [] { return Primitives::Cylinder(); }},
    {"sphere", [] { return Primitives::Sphere(); }},
    {"capsule", [] { return Primitives::Capsule(); }},
    {"wedge", [] { return Primitives::Wedge(); }},
    {"person", [] { return Models::Person(); }},
    {"car", [] { return Models::Car(); }},
    {"gun", [] { return Models::Gun(); }},
};

// Round shapes far off: a tree's crown or a post a hundred metres away
// shows no more of its curve than this.
constexpr Builder kCoarseBuilders[] = {
    {"cylinder", [] { return Primitives::Cylinder(0.5f, 2, 8); }},
    {"sphere", [] { return Primitives::Sphere(0.5f, 10, 6); }},
    {"capsule", [] { return Primitives::Capsule(0.5f, 2, 8, 2); }},
};

constexpr auto kNames = [] {
    std::array<std::string_view, std::size(kBuilders)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kBuilders[i].name;
    return names;
}();

}  // namespace

std::span<const std::string_view> MeshLibrary::Names() { return kNames; }

std::optional<MeshData> MeshLibrary::Build(std::string_view name) {
    for (const Builder& b : kBuilders)
        if (b.name == name) return b.build();
    return std::nullopt;
}

std::shared_ptr<const MeshData> MeshLibrary::Shared(std::string_view name) {
    // Loading may run on a worker thread while the main thread draws.
    static std::mutex mutex;
    // std::less<> lets find take a string_view without building a string. Entries are never
    // removed, so a cached mesh lives as long as the cache.
    static std::map<std::string, std::shared_ptr<const MeshData>, std::less<>> cache;
    // Held through the build as well, so two threads asking for the same new name get one object.
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::optional<MeshData> mesh = Build(name);
    if (!mesh) {
        std::string known;
        for (std::string_view n : kNames) known += (known.empty() ? "" : ", ") + std::string(n);
        throw DataError("unknown mesh \"" + std::string(name) + "\" (known meshes: " + known + ")");
    }
    // Must happen before the mesh becomes const below. The coarse form's own coarse pointer is not
    // set here, so the chain gains one level.
    for (const Builder& b : kCoarseBuilders)
        if (b.name == name) mesh->coarse = std::make_shared<const MeshData>(b.build());
    auto shared = std::make_shared<const MeshData>(std::move(*mesh));
    cache.emplace(std::string(name), shared);
    return shared;
}

std::optional<MeshData> BuildMesh(std::string_view name) { return MeshLibrary::Build(name); }

}  // namespace sr
