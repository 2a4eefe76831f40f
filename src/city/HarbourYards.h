#pragma once

#include "city/BlockSite.h"

namespace sr {

// A harbour block: a warehouse along its north or south street (templates
// placed by their front-centre, doors facing +z), and stacks of shipping
// containers in the side colours on the yard behind it, each stack one box
// collider round its containers.
class HarbourYards {
public:
    static constexpr float kContainerLength = 12.2f, kContainerWidth = 2.44f, kContainerHeight = 2.6f;
    static void Build(BlockSite& site);
    // A stack of `columns` x `tiers` containers centred on `at`, its length
    // along x, coloured from `colors`; used by the yard landmarks too.
    static nlohmann::json Stack(const std::string& name, vec3 at, int columns, int tiers, const ContainerSettings& containers,
                                CityRandom& random);
};

}  // namespace sr
