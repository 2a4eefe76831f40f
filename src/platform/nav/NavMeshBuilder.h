#pragma once

#include "platform/nav/NavInputGeometry.h"
#include "platform/nav/NavMeshSettings.h"
#include "platform/nav/NavMeshTiles.h"

#include <optional>

namespace sr {

// Runs Recast over world-space triangles, tile by tile on a few threads,
// and turns each tile's polygons into Detour tile data. Each polygon keeps
// the area of the triangles it was baked from, with that area's bit as its
// flags, so area masks filter on it.
class NavMeshBuilder {
public:
    // Nothing, with the reason logged, when the settings are unusable, the
    // geometry spans more than a bake may take on (25 square km, 16,384
    // tiles, tiles of 4,096 cells a side), the bake is interrupted or Recast
    // fails; an empty result when no triangle is walkable.
    static std::optional<NavMeshTiles> Bake(const NavInputGeometry& geometry, const NavMeshSettings& settings);
    // Stops the bake under way (or the next one) after the tiles being
    // baked; safe to call from a signal handler.
    static void Interrupt();
};

}  // namespace sr
