#pragma once

#include "city/CityLayout.h"
#include "city/CityRandom.h"
#include "city/RoadGrid.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sr {

// One block as the district builders see it: where it is, its lot inside
// the sidewalk ring, its district and a random generator of its own, and
// the groups its objects go into.
struct BlockSite {
    const CityLayout& layout;
    const District& district;
    int column = 0, row = 0;
    RoadGrid::Rect block;  // up to the kerbs
    RoadGrid::Rect lot;    // inside the sidewalks
    float lotTop = 0;      // metres: where things on the lot stand
    std::string place;     // "-270 90", for names
    CityRandom random;
    nlohmann::json& buildings;  // obstacles walkers go round
    nlohmann::json& trees;
    nlohmann::json& ground;     // walkable surfaces of area 0
};

}  // namespace sr
