/*
 * Fills an office lot with one of three arrangements: a single broad tower, a pair, or a tower
 * with a low wing. Build works out the footprints inside a margin, and Tower turns each one into a
 * stack of boxes under a parent with a single collider. The parts are placed relative to the
 * tower's base at site.lotTop, which must already be set.
 */
#include "city/OfficeBlocks.h"

#include "city/ObjectDesc.h"

#include <algorithm>
#include <cmath>

namespace sr {
namespace {

constexpr float kCrown = 2.5f;

// A building standing on `foot` (x, z extents) `height` metres tall.
void Tower(BlockSite& site, const std::string& name, RoadGrid::Rect foot, float height, Color wall) {
    const vec2 c = foot.centre(), s = foot.size();
    const float base = site.lotTop;
    nlohmann::json tower = {{"name", name}, {"position", ObjectDesc::Vec(vec3(c.x, base, c.y))}};
    ObjectDesc::AddComponent(tower, {{"type", "BoxCollider"},
                                     {"size", ObjectDesc::Vec(vec3(s.x, height, s.y))},
                                     {"center", ObjectDesc::Vec(vec3(0, height / 2, 0))}});
    const Color stone = ObjectDesc::Shade(wall, 0.72f), trim = ObjectDesc::Shade(wall, 0.6f);
    // The 30% cap keeps the podium in proportion on low buildings: at 12 m tall it is at most 3.6
    // m.
    const float podium = std::min(OfficeBlocks::kPodium, height * 0.3f);
    // Standing out 0.3 m on each side keeps its faces clear of the shaft's.
    ObjectDesc::Add(tower, ObjectDesc::Box("Podium", vec3(0, podium / 2, 0), vec3(s.x + 0.6f, podium, s.y + 0.6f), stone, "windows"));
    // The crown takes the last kCrown metres, so the whole tower ends exactly at height.
    const float top = height - kCrown;
    if (height > OfficeBlocks::kSetbackOver) {
        // The setback comes 70% of the way from podium to crown: with a 4 m podium and top at 60,
        // step is 43.2.
        const float step = podium + (top - podium) * 0.7f;
        ObjectDesc::Add(tower, ObjectDesc::Box("Shaft", vec3(0, (podium + step) / 2, 0), vec3(s.x, step - podium, s.y), wall, "windows"));
        // The ledge starts at the same height as the upper shaft and surrounds its foot, covering
        // the step between the two widths.
        ObjectDesc::Add(tower, ObjectDesc::Box("Ledge", vec3(0, step + 0.3f, 0), vec3(s.x + 0.4f, 0.6f, s.y + 0.4f), trim));
        const vec2 upper = s * 0.78f;
        ObjectDesc::Add(tower, ObjectDesc::Box("Upper Shaft", vec3(0, (step + top) / 2, 0), vec3(upper.x, top - step, upper.y), wall, "windows"));
        ObjectDesc::Add(tower, ObjectDesc::Box("Crown", vec3(0, top + kCrown / 2, 0), vec3(upper.x * 0.85f, kCrown, upper.y * 0.85f), trim));
    } else {
        ObjectDesc::Add(tower, ObjectDesc::Box("Shaft", vec3(0, (podium + top) / 2, 0), vec3(s.x, top - podium, s.y), wall, "windows"));
        ObjectDesc::Add(tower, ObjectDesc::Box("Crown", vec3(0, top + kCrown / 2, 0), vec3(s.x * 0.9f, kCrown, s.y * 0.9f), trim));
    }
    ObjectDesc::Add(site.buildings, std::move(tower));
}

}  // namespace

void OfficeBlocks::Build(BlockSite& site) {
    const District& d = site.district;
    CityRandom& rnd = site.random;
    const RoadGrid::Rect area{site.lot.min + kMargin, site.lot.max - kMargin};
    const vec2 size = area.size(), c = area.centre();
    // Draws anew on each call, so paired towers differ in height.
    auto height = [&] { return rnd.Range(d.height.x, d.height.y); };
    switch (rnd.Range(0, 3)) {
        case 0: {  // one broad tower
            // One factor scales both axes, so the tower keeps the area's proportions at 70 to 85%
            // of its size.
            const vec2 half = size * 0.5f * rnd.Range(0.7f, 0.85f);
            Tower(site, "Tower", {c - half, c + half}, height(), rnd.Pick(d.walls));
            break;
        }
        case 1: {  // two towers side by side, along x or z
            const bool alongX = rnd.Chance(0.5f);
            const float gap = 3;
            for (int k = 0; k < 2; ++k) {
                RoadGrid::Rect foot = area;
                if (alongX) {
                    // With an area from 0 to 40 the towers take 0 to 18.5 and 21.5 to 40; across
                    // the pair, a tenth is trimmed from each end.
                    foot.min.x = k == 0 ? area.min.x : c.x + gap / 2;
                    foot.max.x = k == 0 ? c.x - gap / 2 : area.max.x;
                    foot.min.y += size.y * 0.1f;
                    foot.max.y -= size.y * 0.1f;
                } else {
                    foot.min.y = k == 0 ? area.min.y : c.y + gap / 2;
                    foot.max.y = k == 0 ? c.y - gap / 2 : area.max.y;
                    foot.min.x += size.x * 0.1f;
                    foot.max.x -= size.x * 0.1f;
                }
                Tower(site, "Tower " + std::to_string(k + 1), foot, height(), rnd.Pick(d.walls));
            }
            break;
        }
        default: {  // a tower in one half and a low wing in the other
            const bool north = rnd.Chance(0.5f);
            // Shifts the split away from the tower's half: in an area 50 m deep it lies 5 m off
            // centre, leaving the tower 28.5 m and the wing 18.5 m after the 3 m gap.
            const float split = c.y + (north ? -1.0f : 1.0f) * size.y * 0.1f;
            RoadGrid::Rect tower = area, wing = area;
            if (north) {
                tower.min.y = split + 1.5f;
                wing.max.y = split - 1.5f;
            } else {
                tower.max.y = split - 1.5f;
                wing.min.y = split + 1.5f;
            }
            tower.min.x += size.x * 0.12f;
            tower.max.x -= size.x * 0.12f;
            Tower(site, "Tower", tower, height(), rnd.Pick(d.walls));
            // The wing keeps the full width and takes its own low height range instead of the
            // district's.
            Tower(site, "Wing", wing, rnd.Range(12.0f, 20.0f), rnd.Pick(d.walls));
            break;
        }
    }
}

}  // namespace sr
