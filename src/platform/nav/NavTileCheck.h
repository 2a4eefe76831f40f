#pragma once

#include <span>
#include <string>

namespace sr {

// Detour trusts the bytes of a tile completely: counts that overrun the
// data, or a polygon naming a vertex or a neighbour that is not there, make
// it read and write out of bounds as the tile is linked in. A cached tile is
// only a file on disk, so every count and index is checked first.
//
// Empty when `tile` is sound Detour tile data with at most
// `maxPolysPerTile` polygons; otherwise what is wrong with it.
std::string NavTileFault(std::span<const unsigned char> tile, int maxPolysPerTile);

}  // namespace sr
