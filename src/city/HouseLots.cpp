/*
 * Divides a lot into equal house plots along its north and south edges and plants trees in the
 * strip between the rows. Houses and hedges go to the site's buildings, paths to its ground and
 * trees to its own tree group. One house counter runs through both rows, so a house, its hedges
 * and its path share a number. Everything stands on site.lotTop, which must be set first.
 */
#include "city/HouseLots.h"

#include "city/CityPalette.h"
#include "city/CityTrees.h"
#include "city/ObjectDesc.h"

#include <algorithm>
#include <cmath>

namespace sr {
namespace {

constexpr float kHedgeHeight = 1.0f, kHedgeDepth = 0.8f, kPathWidth = 1.6f;
constexpr float kBackGarden = 10;  // metres of house depth the back gardens start behind

// Makes a hedge along the longer axis of from-to; the shorter extent is ignored in favour of
// kHedgeDepth, so only axis-aligned runs come out right.
void Hedge(BlockSite& site, const std::string& name, vec2 from, vec2 to) {
    const vec2 c = (from + to) * 0.5f, d = glm::abs(to - from);
    const bool alongX = d.x >= d.y;
    const float length = alongX ? d.x : d.y;
    // Drops stubs, such as those a very narrow plot leaves beside its path.
    if (length < 0.5f) return;
    const vec3 size = alongX ? vec3(length, kHedgeHeight, kHedgeDepth) : vec3(kHedgeDepth, kHedgeHeight, length);
    ObjectDesc::Add(site.buildings,
                    ObjectDesc::SolidBox(name, vec3(c.x, site.lotTop + kHedgeHeight / 2, c.y), size, CityPalette::kHedge));
}

}  // namespace

void HouseLots::Build(BlockSite& site) {
    const District& d = site.district;
    const RoadGrid::Rect& lot = site.lot;
    // Rounding down keeps plots at least kFrontage wide: 60 m gives 4 plots of 15 m. A lot
    // narrower than that still gets one plot, which also keeps the division below from being by
    // zero.
    const int perRow = std::max(1, static_cast<int>(lot.size().x / kFrontage));
    const float lotWidth = lot.size().x / static_cast<float>(perRow);
    int houses = 0;
    for (int side = 0; side < 2; ++side) {
        // side 0 faces north onto the road above the block, side 1 south.
        const float front = side == 0 ? lot.max.y : lot.min.y;
        const float inward = side == 0 ? -1.0f : 1.0f;
        const float hedgeZ = front + inward * kHedgeDepth / 2;
        for (int k = 0; k < perRow; ++k) {
            const float left = lot.min.x + lotWidth * static_cast<float>(k), right = left + lotWidth;
            const float x = (left + right) / 2;
            const std::string& model = site.random.Pick(d.templates);
            nlohmann::json house = ObjectDesc::Instance("House " + std::to_string(++houses), model,
                                                        vec3(x, site.lotTop, front + inward * kSetback), side == 0 ? 0 : 180);
            ObjectDesc::Paint(house, "Walls", site.random.Pick(d.walls));
            const Color roof = site.random.Pick(d.roofs);
            ObjectDesc::Paint(house, "Roof Front", roof);
            ObjectDesc::Paint(house, "Roof Back", roof);
            ObjectDesc::Add(site.buildings, std::move(house));
            if (d.hedges) {
                // Leaves an opening 0.4 m wider than the path on each side: on a plot from 0 to 15
                // the hedges run 0.3 to 6.3 and 8.7 to 14.7.
                Hedge(site, "Hedge " + std::to_string(houses) + " L", {left + 0.3f, hedgeZ}, {x - kPathWidth / 2 - 0.4f, hedgeZ});
                Hedge(site, "Hedge " + std::to_string(houses) + " R", {x + kPathWidth / 2 + 0.4f, hedgeZ}, {right - 0.3f, hedgeZ});
            }
            // The slab is sunk 1 cm into the lot and shows 3 cm above it, reaching from the lot's
            // edge to the house front.
            nlohmann::json path = ObjectDesc::Box("Path " + std::to_string(houses),
                                                  vec3(x, site.lotTop + 0.01f, front + inward * kSetback / 2),
                                                  vec3(kPathWidth, 0.04f, kSetback), CityPalette::kPath);
            ObjectDesc::NoShadows(path);
            ObjectDesc::Add(site.ground, std::move(path));
        }
    }
    if (d.hedges) {
        // Along the side streets, short of the front hedges.
        const float z0 = lot.min.y + kHedgeDepth + 0.4f, z1 = lot.max.y - kHedgeDepth - 0.4f;
        Hedge(site, "Hedge West", {lot.min.x + kHedgeDepth / 2, z0}, {lot.min.x + kHedgeDepth / 2, z1});
        Hedge(site, "Hedge East", {lot.max.x - kHedgeDepth / 2, z0}, {lot.max.x - kHedgeDepth / 2, z1});
    }
    // Back gardens: the strip between the two rows of houses.
    const float south = lot.min.y + kSetback + kBackGarden + 1.5f, north = lot.max.y - kSetback - kBackGarden - 1.5f;
    for (int t = 0; t < d.trees; ++t) {
        // Each tree keeps to the middle 60% of its own equal slice of the width, so neighbours
        // cannot bunch up.
        const float x = lot.min.x + 3 + (lot.size().x - 6) * (static_cast<float>(t) + site.random.Range(0.2f, 0.8f)) /
                                            static_cast<float>(d.trees);
        // On lots 33 m deep or less the strip closes up, and the trees line up on the middle
        // instead.
        const float z = north > south ? site.random.Range(south, north) : (south + north) / 2;
        ObjectDesc::Add(site.trees, CityTrees::Tree("Tree " + site.place + " " + std::to_string(t + 1), site.layout.treeTemplate,
                                                    vec3(x, site.lotTop, z), site.random));
    }
}

}  // namespace sr
