#pragma once

#include "city/CityLayout.h"
#include "city/RoadGrid.h"

#include <nlohmann/json.hpp>

namespace sr {

// The closed edge beyond the ring road, side by side: on land a verge, a
// highway barrier and a high wall (with dull ground beyond it for views from
// above); on the sea side a quay with a railing, the sea, and a pier over
// the water with rails round it. Each side is built once as if it were the
// east one and turned into place. The verges, the quay and the pier are
// walkable (area 0); barriers and rails are obstacles; walls, sea and
// ground beyond are left out of the navmesh, so it ends at the barrier.
// Also the ground's one physics box under the roads.
class CityEdge {
public:
    static constexpr float kBarrierDepth = 0.6f;
    static constexpr float kWallDepth = 1.2f;
    static constexpr float kRailDepth = 0.15f;
    // The physics ground (not part of the navmesh).
    static nlohmann::json Ground(const CityLayout& layout, const RoadGrid& grid);
    static nlohmann::json Build(const CityLayout& layout, const RoadGrid& grid);
};

}  // namespace sr
