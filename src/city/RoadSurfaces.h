#pragma once

#include "city/RoadGrid.h"

#include <nlohmann/json.hpp>

namespace sr {

// The asphalt: a street piece (lanes, zebra crossings at both ends) between
// each pair of junctions and a plain square at each junction, their tops on
// the ground plane, under a navigation marker of area 1 so the pedestrian
// spawner and walkers' wander targets keep off them.
class RoadSurfaces {
public:
    static constexpr int kRoadArea = 1;
    static nlohmann::json Build(const RoadGrid& grid);
};

}  // namespace sr
