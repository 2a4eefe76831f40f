#pragma once

#include "city/BlockSite.h"

namespace sr {

// The block itself: a sidewalk-coloured slab up to the kerbs, as high as the
// sidewalk, with its box collider (one body per block), and on it the lot
// of the block's ground 5 cm higher (no two surfaces at one height, so none
// flickers): grass, a concrete yard, a plaza's paving, or a park of grass
// with crossing gravel paths and trees round a clear middle.
class LotGround {
public:
    static constexpr float kLotRise = 0.05f;  // metres
    static void Build(BlockSite& site, Ground ground);
};

}  // namespace sr
