/*
 * Fills a lot with one warehouse near its north or south edge and, if the district names a
 * container template, a row of container stacks on the strip left over. Build makes its choices
 * from the site's shared random source, so adding or moving a draw changes what follows it. Stack
 * returns a finished object whose containers are placed relative to its own base, and Build adds
 * it to the site's buildings. Heights start from site.lotTop, which must be set beforehand.
 */
#include "city/HarbourYards.h"

#include "city/ObjectDesc.h"

#include <algorithm>

namespace sr {
namespace {

constexpr float kWarehouseDepth = 20;  // metres the templates reach back from their front

}  // namespace

nlohmann::json HarbourYards::Stack(const std::string& name, vec3 at, int columns, int tiers, const ContainerSettings& containers,
                                   CityRandom& random) {
    nlohmann::json stack = {{"name", name}, {"position", ObjectDesc::Vec(at)}};
    const vec3 size(kContainerLength, kContainerHeight * static_cast<float>(tiers), kContainerWidth * static_cast<float>(columns));
    // The stack's origin is at its base, so the collider is raised by half its height.
    ObjectDesc::AddComponent(stack, {{"type", "BoxCollider"},
                                     {"size", ObjectDesc::Vec(size)},
                                     {"center", ObjectDesc::Vec(vec3(0, size.y / 2, 0))}});
    int n = 0;
    for (int column = 0; column < columns; ++column)
        for (int tier = 0; tier < tiers; ++tier) {
            // Centres the columns on the origin: three columns sit at -2.44, 0 and 2.44, two at
            // -1.22 and 1.22.
            const float z = (static_cast<float>(column) - static_cast<float>(columns - 1) / 2) * kContainerWidth;
            // A little out of line, as cranes leave them.
            const float x = random.Range(-0.4f, 0.4f);
            nlohmann::json box = ObjectDesc::Instance("Container " + std::to_string(++n), containers.templatePath,
                                                      vec3(x, kContainerHeight * (static_cast<float>(tier) + 0.5f), z));
            box["components"] = nlohmann::json::array(
                {{{"type", "MeshRenderer"}, {"color", ObjectDesc::ColorOf(random.Pick(containers.colors))}}});
            ObjectDesc::Add(stack, std::move(box));
        }
    return stack;
}

void HarbourYards::Build(BlockSite& site) {
    const District& d = site.district;
    CityRandom& rnd = site.random;
    const RoadGrid::Rect& lot = site.lot;
    const bool facesNorth = rnd.Chance(0.5f);
    const float front = facesNorth ? lot.max.y - 2 : lot.min.y + 2;
    nlohmann::json shed = ObjectDesc::Instance("Warehouse", rnd.Pick(d.templates), vec3(lot.centre().x, site.lotTop, front),
                                               facesNorth ? 0 : 180);
    ObjectDesc::Paint(shed, "Walls", rnd.Pick(d.walls));
    // Drawn once and used twice, so both slopes of the roof match.
    const Color roof = rnd.Pick(d.roofs);
    ObjectDesc::Paint(shed, "Roof Front", roof);
    ObjectDesc::Paint(shed, "Roof Back", roof);
    ObjectDesc::Add(site.buildings, std::move(shed));
    if (d.containers.templatePath.empty()) return;
    // The yard: what the warehouse leaves of the lot.
    const float yardNear = facesNorth ? lot.min.y + 1 : lot.max.y - 1;
    // On a lot with z from 0 to 60 facing north, front is 58, so the yard runs from 1 to 37 and
    // its middle is 19.
    const float yardFar = facesNorth ? front - kWarehouseDepth - 1 : front + kWarehouseDepth + 1;
    const float yardMid = (yardNear + yardFar) / 2;
    const int stacks = d.containers.stacks;
    for (int s = 0; s < stacks; ++s) {
        const float x = lot.min.x + lot.size().x * (static_cast<float>(s) + 0.5f) / static_cast<float>(stacks);
        // Caps the width at one column fewer than fit the yard's depth, but at least one: 6 m
        // holds two, so the cap is 1.
        const int columns = std::min(rnd.Range(1, 4), std::max(1, static_cast<int>(std::abs(yardFar - yardNear) / kContainerWidth) - 1));
        ObjectDesc::Add(site.buildings, Stack("Stack " + std::to_string(s + 1), vec3(x, site.lotTop, yardMid), columns,
                                              rnd.Range(1, 4), d.containers, rnd));
    }
}

}  // namespace sr
