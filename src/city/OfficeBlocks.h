#pragma once

#include "city/BlockSite.h"

namespace sr {

// A downtown block: one tall tower, two towers side by side, or a tower
// with a low wing, of the district's heights, each a stone podium, a glass
// shaft (stepped back near the top of the tallest) and a crown, in one of
// the district's cool pastels; one box collider per building.
class OfficeBlocks {
public:
    static constexpr float kMargin = 2;        // metres kept free inside the sidewalks
    static constexpr float kPodium = 5;        // metres
    static constexpr float kSetbackOver = 60;  // towers taller than this step back
    static void Build(BlockSite& site);
};

}  // namespace sr
