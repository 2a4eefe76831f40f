#pragma once

#include <string>

namespace sr {

// How a navmesh is baked: the walker it is made for and the voxel grid that
// samples the world. The defaults fit people on foot. Every field is part of
// the cache key, so changing one rebakes.
struct NavMeshSettings {
    float agentRadius = 0.4f;    // metres kept clear of walls
    float agentHeight = 1.8f;    // headroom needed, metres
    float agentMaxClimb = 0.4f;  // highest step walked up, metres
    float agentMaxSlope = 45;    // steepest walkable slope, degrees
    float cellSize = 0.3f;       // voxel width and depth, metres
    float cellHeight = 0.2f;     // voxel height, metres
    // Cells along a tile's side; 0 bakes the whole area as one tile. Tiles
    // keep a big city's bake in small pieces that bake side by side.
    int tileSize = 64;

    // Empty when the settings can bake, else what is wrong with them.
    std::string Problem() const;
};

}  // namespace sr
