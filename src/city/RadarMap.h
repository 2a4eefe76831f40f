#pragma once

#include "city/RoadGrid.h"

#include <nlohmann/json.hpp>

namespace sr {

// The roads as the HUD's radar draws them: one straight piece per road line,
// end to end across the city, at its width. The radar finds the scene's
// first RadarRoads by itself, so the city's roads need no wiring in the scene.
class RadarMap {
public:
    static nlohmann::json Build(const RoadGrid& grid);
};

}  // namespace sr
