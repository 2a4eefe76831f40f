/*
 * Lays a block's solid slab and, unless it is paved, a thin coloured surface on top; a park also
 * gets paths and trees. Build records the finished height in site.lotTop, which the house, office
 * and harbour builders stand their objects on, so it has to run before them. In the 2D rectangles
 * used here, y is the world's z.
 */
#include "city/LotGround.h"

#include "city/CityPalette.h"
#include "city/CityTrees.h"
#include "city/ObjectDesc.h"

#include <cmath>

namespace sr {
namespace {

constexpr float kParkPath = 3;      // metres wide
constexpr float kParkClear = 13;    // metres round the middle kept for a pond or a fountain
constexpr int kParkTrees = 14;

// The inset is taken off every side, hence twice from the size.
void Lot(BlockSite& site, Color color, float inset = 0) {
    const vec2 c = site.lot.centre(), s = site.lot.size() - 2 * inset;
    nlohmann::json lot = ObjectDesc::Box("Lot " + site.place, vec3(c.x, site.layout.sidewalkHeight + LotGround::kLotRise / 2, c.y),
                                         vec3(s.x, LotGround::kLotRise, s.y), color);
    ObjectDesc::NoShadows(lot);
    ObjectDesc::Add(site.ground, std::move(lot));
}

void Park(BlockSite& site) {
    const vec2 c = site.lot.centre(), s = site.lot.size();
    const float top = site.layout.sidewalkHeight + LotGround::kLotRise;
    for (int k = 0; k < 2; ++k) {
        const vec3 size = k == 0 ? vec3(s.x, 0.02f, kParkPath) : vec3(kParkPath, 0.02f, s.y);
        nlohmann::json path = ObjectDesc::Box("Park Path " + std::to_string(k + 1) + " " + site.place, vec3(c.x, top + 0.01f, c.y),
                                              size, CityPalette::kPath);
        ObjectDesc::NoShadows(path);
        ObjectDesc::Add(site.ground, std::move(path));
    }
    int placed = 0;
    // Picks random points and drops the unsuitable ones. The limit of 84 tries ends the loop in a
    // small park, which then gets fewer trees.
    for (int attempt = 0; attempt < kParkTrees * 6 && placed < kParkTrees; ++attempt) {
        const vec2 p(site.random.Range(site.lot.min.x + 2, site.lot.max.x - 2), site.random.Range(site.lot.min.y + 2, site.lot.max.y - 2));
        const vec2 d = p - c;
        // Keeps trees outside the clear middle and 1.5 m off the path edges, that is 3 m from each
        // path's centre line.
        if (glm::length(d) < kParkClear || std::abs(d.x) < kParkPath / 2 + 1.5f || std::abs(d.y) < kParkPath / 2 + 1.5f) continue;
        ObjectDesc::Add(site.trees, CityTrees::Tree("Tree " + site.place + " " + std::to_string(++placed), site.layout.treeTemplate,
                                                    vec3(p.x, top, p.y), site.random));
    }
}

}  // namespace

void LotGround::Build(BlockSite& site, Ground ground) {
    const vec2 c = site.block.centre(), s = site.block.size();
    const float h = site.layout.sidewalkHeight;
    nlohmann::json slab = ObjectDesc::SolidBox("Block " + site.place, vec3(c.x, h / 2, c.y), vec3(s.x, h, s.y), CityPalette::kSidewalk);
    ObjectDesc::NoShadows(slab);
    ObjectDesc::Add(site.ground, std::move(slab));
    // Paved blocks return with this height; the others raise it by kLotRise at the end.
    site.lotTop = h;
    switch (ground) {
        case Ground::Paved: return;
        case Ground::Grass: Lot(site, CityPalette::kGrass); break;
        case Ground::Lot: Lot(site, CityPalette::kLot); break;
        case Ground::Plaza: Lot(site, CityPalette::kPlaza); break;
        case Ground::Park:
            Lot(site, CityPalette::kGrass);
            Park(site);
            break;
    }
    site.lotTop = h + kLotRise;
}

}  // namespace sr
