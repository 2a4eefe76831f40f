/*
 * Describes the roads as centre-line strips with widths, held by one RadarRoads component on a
 * single group object.
 */
#include "city/RadarMap.h"

#include "city/ObjectDesc.h"

namespace sr {

nlohmann::json RadarMap::Build(const RoadGrid& grid) {
    const RoadGrid::Rect bounds = grid.Bounds();
    nlohmann::json roads = nlohmann::json::array();
    // Lines are shared by both axes, so each index yields two strips. With lines from 0 to 100 and
    // a 20 m ring, they run from -10 to 110.
    for (int i = 0; i < grid.lineCount(); ++i) {
        const float at = grid.line(i);
        const float width = grid.width(i);
        roads.push_back({{"from", {at, bounds.min.y}}, {"to", {at, bounds.max.y}}, {"width", width}});
        roads.push_back({{"from", {bounds.min.x, at}}, {"to", {bounds.max.x, at}}, {"width", width}});
    }
    nlohmann::json map = ObjectDesc::Group("Radar Roads");
    ObjectDesc::AddComponent(map, {{"type", "RadarRoads"}, {"roads", std::move(roads)}});
    return map;
}

}  // namespace sr
