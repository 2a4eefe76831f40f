#pragma once

#include "city/CityLayout.h"
#include "city/RoadGrid.h"

#include <nlohmann/json.hpp>

namespace sr {

// Cars parked at the kerbs: the layout's own spots first, then `count`
// more on kerbs drawn from the layout's seed, in the outer lane of a road,
// clear of the junctions and crossings, of each other and of the spots,
// facing the way that side's traffic goes (it keeps left). Each is a
// template instance dropped a little above the road.
class ParkedCars {
public:
    static constexpr float kKerbGap = 1.5f;     // metres from the kerb to a car's middle
    static constexpr float kClearOfEnds = 10;   // metres from a junction's edge
    static constexpr float kSpacing = 12;       // metres between parked cars
    static constexpr float kDropHeight = 0.7f;  // metres
    // Throws DataError naming the spot that is not on a road.
    static void CheckSpots(const CityLayout& layout, const RoadGrid& grid);
    static nlohmann::json Build(const CityLayout& layout, const RoadGrid& grid);
    // "Parked Sedan" from "templates/city/parked_sedan.json".
    static std::string NameOf(const std::string& templatePath);
};

}  // namespace sr
