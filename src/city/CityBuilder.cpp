/*
 * Assembles the city's JSON object descriptions from a layout and the road grid derived from it.
 * The constructor runs the checks that need both, and Build then picks the part to produce. For
 * the city part, each block is packed into a BlockSite and passed in turn to the builders for
 * ground, buildings and street furniture, which add to groups shared by the whole city. Those
 * groups are moved into the result once all blocks are done.
 */
#include "city/CityBuilder.h"

#include "city/BlockSite.h"
#include "city/CityEdge.h"
#include "city/HarbourYards.h"
#include "city/HouseLots.h"
#include "city/LayoutNames.h"
#include "city/LotGround.h"
#include "city/ObjectDesc.h"
#include "city/OfficeBlocks.h"
#include "city/ParkedCars.h"
#include "city/RadarMap.h"
#include "city/RoadSurfaces.h"
#include "city/StreetFurniture.h"
#include "city/TrafficNetwork.h"

namespace sr {
namespace {

constexpr int kBlockSalt = 1;

}  // namespace

// The grid is built from the member, because the parameter has already been moved from. This
// relies on layout_ being declared before grid_.
CityBuilder::CityBuilder(CityLayout layout) : layout_(std::move(layout)), grid_(layout_) {
    TrafficNetwork::CheckCoverage(layout_, grid_);
    ParkedCars::CheckSpots(layout_, grid_);
}

nlohmann::json CityBuilder::Build(Part part) const {
    switch (part) {
        case Part::City: return City();
        case Part::TrafficNodes: return TrafficNetwork::WayNodes(layout_, grid_);
        case Part::ParkedCars: return ParkedCars::Build(layout_, grid_);
    }
    return nlohmann::json::array();
}

nlohmann::json CityBuilder::City() const {
    // Ground is marked as walkable, while buildings, trees and lamps are marked as not walkable.
    // The marker sits on the group, so the block builders only add children.
    nlohmann::json ground = ObjectDesc::Group("Blocks");
    ObjectDesc::AddComponent(ground, ObjectDesc::Marker(true));
    nlohmann::json buildings = ObjectDesc::Group("Buildings");
    ObjectDesc::AddComponent(buildings, ObjectDesc::Marker(false, 0, false));
    nlohmann::json trees = ObjectDesc::Group("Trees");
    ObjectDesc::AddComponent(trees, ObjectDesc::Marker(false, 0, false));
    nlohmann::json lamps = ObjectDesc::Group("Lamps");
    ObjectDesc::AddComponent(lamps, ObjectDesc::Marker(false, 0, false));

    for (int column = 0; column < grid_.blockCount(); ++column)
        for (int row = 0; row < grid_.blockCount(); ++row) {
            const RoadGrid::Rect block = grid_.Block(column, row);
            const float s = layout_.sidewalkWidth;
            // Named by the middle between its road lines, as the layout's landmarks give it.
            const std::string place = LayoutNames::Place((grid_.line(column) + grid_.line(column + 1)) / 2,
                                                         (grid_.line(row) + grid_.line(row + 1)) / 2);
            nlohmann::json here = ObjectDesc::Group("Block " + place);
            // The site holds references to this block's own group and to the shared ones, so
            // whatever the builders add lands directly in them. The lot is the block drawn in by
            // the sidewalk width on every side: a 50 m block with 3 m sidewalks leaves 44 m.
            BlockSite site{layout_,
                           layout_.DistrictOf(column, row),
                           column,
                           row,
                           block,
                           {block.min + s, block.max - s},
                           layout_.sidewalkHeight,
                           place,
                           CityRandom::For(layout_.seed, column, row, kBlockSalt),
                           here,
                           trees,
                           ground};
            // A landmark block takes the landmark's ground and gets none of the district's
            // buildings. The steps below share the site's random generator, so changing their
            // order can change what each one draws.
            const Landmark* landmark = layout_.LandmarkOn(column, row);
            LotGround::Build(site, landmark ? landmark->ground : site.district.ground);
            if (!landmark) {
                switch (site.district.style) {
                    case BuildingStyle::Houses: HouseLots::Build(site); break;
                    case BuildingStyle::Offices: OfficeBlocks::Build(site); break;
                    case BuildingStyle::Warehouses: HarbourYards::Build(site); break;
                }
            }
            StreetFurniture::Build(site, lamps, !landmark);
            // Moved only after the last builder has run, since the site still refers to it. Blocks
            // that gained no children leave no empty group behind.
            if (here.contains("children")) ObjectDesc::Add(buildings, std::move(here));
        }

    // Gives the road area its own walking cost from the layout, so that route finding can weigh
    // roads against other ground.
    nlohmann::json costs = ObjectDesc::Group("Walking Costs");
    ObjectDesc::AddComponent(costs, {{"type", "NavAreaCost"}, {"area", RoadSurfaces::kRoadArea}, {"cost", layout_.roadWalkCost}});
    return nlohmann::json::array({CityEdge::Ground(layout_, grid_), RoadSurfaces::Build(grid_), std::move(ground),
                                  std::move(buildings), std::move(trees), std::move(lamps), CityEdge::Build(layout_, grid_),
                                  std::move(costs), RadarMap::Build(grid_)});
}

}  // namespace sr
