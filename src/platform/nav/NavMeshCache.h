#pragma once

#include "platform/nav/NavInputGeometry.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavMeshTiles.h"
#include "platform/core/Sha256.h"

#include <filesystem>
#include <optional>
#include <span>

namespace sr {

// Baked navmeshes on disk, one file per bake input: navmesh-<key>.bin in a
// directory, where the key is the SHA-256 of the triangles, the settings and
// the bake code's version. A file carries its key and a checksum of its
// contents, so a truncated, damaged or stale file is never used.
//
// Only the kKeptFiles most recently used bakes stay: each new file pushes
// out the least recently used one, so edits to a city do not pile up.
class NavMeshCache {
public:
    using Key = Sha256::Digest;
    static constexpr std::size_t kKeptFiles = 8;

    static Key KeyOf(const NavInputGeometry& geometry, const NavMeshSettings& settings);

    explicit NavMeshCache(std::filesystem::path directory);

    std::filesystem::path PathOf(const Key& key) const;
    // The tiles a file's body (what follows its header) holds, or nothing
    // when it is malformed. Only the framing is checked here; whether the
    // tiles hold together is NavMeshData::Create's to find out.
    static std::optional<NavMeshTiles> ReadTiles(std::span<const unsigned char> body);
    // Nothing when there is no file for the key; nothing with a warning when
    // there is one that cannot be used.
    std::optional<NavMeshTiles> Load(const Key& key) const;
    // Writes beside the final name (a temporary name of this writer's own)
    // and renames, so a crash mid-write leaves no half file under it and
    // several processes may save the same bake at once. False, with a
    // warning, if it cannot write.
    bool Save(const Key& key, const NavMeshTiles& tiles) const;

private:
    void Prune() const;

    std::filesystem::path directory_;
};

}  // namespace sr
