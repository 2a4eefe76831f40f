#pragma once

#include "city/CityLayout.h"
#include "city/RoadGrid.h"

#include <nlohmann/json.hpp>

namespace sr {

// The road graph the traffic drives: for each loop of the layout, two-way
// way nodes on the centre lines round its rectangle, at the edges of each
// corner junction and at most `nodeSpacing` apart between, each linked to
// its neighbours both ways and the last to the first, so a car follows the
// loop for ever, turning across the junction at each corner. Every node is
// a small trigger sphere (the spawner finds nodes with sphere queries) on
// the layout's traffic layer, but for the nodes at the junctions' edges,
// which are on its corner layer: a spawner that searches the traffic layer
// only never drops a car in the middle of a turn.
class TrafficNetwork {
public:
    // Throws DataError, naming the layout's traffic entry, when a road
    // segment lies on no loop (no car would ever drive it).
    static void CheckCoverage(const CityLayout& layout, const RoadGrid& grid);
    // Whether a loop drives along a segment.
    static bool Covers(const TrafficLoop& loop, const RoadGrid& grid, const RoadGrid::Segment& s);
    static nlohmann::json WayNodes(const CityLayout& layout, const RoadGrid& grid);
};

}  // namespace sr
