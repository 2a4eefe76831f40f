#pragma once

#include "city/BlockSite.h"

namespace sr {

// What stands on a block's sidewalks: lamp posts about `lampSpacing` apart
// along its north and east kerbs (so each road has a row of lamps on one
// side), their arms over the road, and, where the district has trees and
// the block is not a landmark's, street trees along its south and west
// kerbs.
class StreetFurniture {
public:
    static constexpr float kKerbInset = 0.6f;  // metres from the kerb
    static void Build(BlockSite& site, nlohmann::json& lamps, bool streetTrees);
};

}  // namespace sr
