/*
 * Treats each side of a block as a line just inside its kerb and spreads objects evenly along it.
 * Lamps go to the list passed in, while trees go to the site's own. Both stand at sidewalk height.
 */
#include "city/StreetFurniture.h"

#include "city/CityTrees.h"
#include "city/ObjectDesc.h"

#include <algorithm>
#include <cmath>

namespace sr {
namespace {

// A side of the block: where its kerb runs and which way the road lies.
struct Kerb {
    vec2 from, to;
    float yaw;  // turns +z (a lamp's arm) toward the road
};

// Rounds to a whole number of equal steps, at least one, and puts a point in the middle of each. A
// 100 m side at 30 m spacing gets three, at about 16.7, 50 and 83.3 m, so none lands on a corner.
std::vector<vec2> Along(const Kerb& k, float spacing) {
    const float length = glm::distance(k.from, k.to);
    const int n = std::max(1, static_cast<int>(std::lround(length / spacing)));
    std::vector<vec2> points;
    for (int i = 0; i < n; ++i) points.push_back(glm::mix(k.from, k.to, (static_cast<float>(i) + 0.5f) / static_cast<float>(n)));
    return points;
}

}  // namespace

void StreetFurniture::Build(BlockSite& site, nlohmann::json& lamps, bool streetTrees) {
    const RoadGrid::Rect& b = site.block;
    const float in = kKerbInset, top = site.layout.sidewalkHeight;
    const Kerb north{{b.min.x, b.max.y - in}, {b.max.x, b.max.y - in}, 0};
    const Kerb east{{b.max.x - in, b.min.y}, {b.max.x - in, b.max.y}, 90};
    const Kerb south{{b.min.x, b.min.y + in}, {b.max.x, b.min.y + in}, 180};
    const Kerb west{{b.min.x + in, b.min.y}, {b.min.x + in, b.max.y}, -90};
    int n = 0;
    for (const Kerb& k : {north, east})
        for (vec2 p : Along(k, site.layout.lampSpacing))
            ObjectDesc::Add(lamps, ObjectDesc::Instance("Lamp " + site.place + " " + std::to_string(++n), site.layout.lampTemplate,
                                                        vec3(p.x, top, p.y), k.yaw));
    if (!streetTrees || site.district.trees == 0) return;
    // An odd count rounds down, so 5 trees become 2 a side, but a count of 1 still gives one on
    // each side.
    const int perSide = std::max(1, site.district.trees / 2);
    int t = 0;
    for (const Kerb& k : {south, west})
        for (vec2 p : Along(k, glm::distance(k.from, k.to) / static_cast<float>(perSide))) {
            // Moves the tree away from the road, +z from the south kerb and +x from the west, to
            // stand 1.5 m inside the block's edge.
            const vec2 inward = k.yaw == 180 ? vec2(0, 0.9f) : vec2(0.9f, 0);
            const vec2 at = p + inward;
            ObjectDesc::Add(site.trees, CityTrees::Tree("Street Tree " + site.place + " " + std::to_string(++t),
                                                        site.layout.treeTemplate, vec3(at.x, top, at.y), site.random));
        }
}

}  // namespace sr
