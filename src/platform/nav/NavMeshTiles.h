#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace sr {

// A baked navmesh as plain bytes: the grid the tiles sit on and each
// non-empty tile's Detour data. This is what the disk cache keeps.
struct NavMeshTiles {
    // Detour looks a position up tile by tile over a query's whole extent:
    // tiles smaller than this would make a search of a few metres visit
    // millions of grid places.
    static constexpr float kMinTileSize = 0.5f;  // metres

    vec3 origin{0};
    float tileWidth = 0;  // along x, metres
    float tileDepth = 0;  // along z, metres
    int maxPolysPerTile = 0;
    std::vector<std::vector<unsigned char>> tiles;

    bool empty() const { return tiles.empty(); }
};

}  // namespace sr
