#pragma once

#include "city/BlockSite.h"

namespace sr {

// A residential block: a row of house lots along its north and south
// sides, each house facing its street behind a front garden with a hedge
// and a path to the door, back gardens with trees between the rows, and
// hedges along the side streets. House templates are placed by their
// front-centre, facing +z.
class HouseLots {
public:
    static constexpr float kFrontage = 13;  // metres of street per lot, at least
    static constexpr float kSetback = 5;    // metres of front garden
    static void Build(BlockSite& site);
};

}  // namespace sr
