/*
 * Describes what surrounds the street grid: on each side either a verge with a wall and land
 * behind it, or a quay with water and an optional pier. Every side is built in one common frame,
 * as if it faced east, and Build then rotates the finished group into place. Within a side the
 * pieces are sorted into walkable surfaces, obstacles and plain scenery, and the first two get
 * navigation markers. Ground separately supplies the flat collider under the city and must leave
 * out the strip that the quay covers.
 */
#include "city/CityEdge.h"

#include "city/CityPalette.h"
#include "city/ObjectDesc.h"

namespace sr {
namespace {

constexpr float kQuayDepth = 4.5f;       // metres the quay wall reaches below the ground
constexpr float kSeaReach = 2000;        // metres of water out to the horizon
constexpr float kHinterland = 800;       // metres of ground beyond the walls
constexpr float kPierThickness = 0.4f;
constexpr float kPilingSpacing = 8;      // metres
constexpr float kPierLampSpacing = 25;   // metres

// Turns the frame's +x to face outwards on the given side. A positive yaw swings +x towards -z,
// which is why south is 90 and north is -90.
float YawOf(Side side) {
    switch (side) {
        case Side::East: return 0;
        case Side::North: return -90;
        case Side::West: return 180;
        case Side::South: return 90;
    }
    return 0;
}

const char* NameOf(Side side) {
    switch (side) {
        case Side::East: return "East";
        case Side::North: return "North";
        case Side::West: return "West";
        case Side::South: return "South";
    }
    return "";
}

// Pieces of one side in its own frame: +x out of the city, z along the
// side, the ring road's outer edge at x = e. Each side's verge and barrier
// run from -e to e + verge, so the four sides meet round the corners
// without overlapping.
struct SideFrame {
    const CityLayout& layout;
    float e;
    float verge;
    bool nextIsLand;  // the side round the corner at +z
    nlohmann::json walkable = ObjectDesc::Group("Walkable");
    nlohmann::json obstacles = ObjectDesc::Group("Obstacles");
    nlohmann::json scenery = ObjectDesc::Group("Scenery");

    float along0() const { return -e; }
    // With e at 100 and a verge of 4, a side runs from -100 to 104. The extra 4 fill the corner at
    // +z, and the corner at -z is filled by the side before it.
    float along1() const { return e + verge; }

    void Barrier(const std::string& name, float x, float z0, float z1, float height, float depth, Color color) {
        // Drops pieces that are too short to matter, including negative lengths, which arise when
        // the pier reaches the end of the quay.
        if (z1 - z0 < 0.1f) return;
        ObjectDesc::Add(obstacles, ObjectDesc::SolidBox(name, vec3(x, layout.sidewalkHeight + height / 2, (z0 + z1) / 2),
                                                        vec3(depth, height, z1 - z0), color));
    }
};

void Land(SideFrame& f) {
    const float h = f.layout.sidewalkHeight, length = f.along1() - f.along0(), mid = (f.along0() + f.along1()) / 2;
    nlohmann::json verge = ObjectDesc::SolidBox("Verge", vec3(f.e + f.verge / 2, h / 2, mid), vec3(f.verge, h, length), CityPalette::kSidewalk);
    ObjectDesc::NoShadows(verge);
    ObjectDesc::Add(f.walkable, std::move(verge));
    // Set in by half its depth, so that its outer face is flush with the verge's outer edge.
    f.Barrier("Barrier", f.e + f.verge - CityEdge::kBarrierDepth / 2, f.along0(), f.along1(), f.layout.edge.barrierHeight,
              CityEdge::kBarrierDepth, CityPalette::kConcrete);
    // The wall reaches past both corners, so nothing slips between walls.
    const float reach = f.e + f.verge + CityEdge::kWallDepth, wallHeight = f.layout.edge.wallHeight;
    ObjectDesc::Add(f.scenery, ObjectDesc::SolidBox("Wall", vec3(f.e + f.verge + CityEdge::kWallDepth / 2, wallHeight / 2, 0),
                                                    vec3(CityEdge::kWallDepth, wallHeight, 2 * reach), CityPalette::kWall));
    // The cap is 0.3 high and centred 0.15 above the wall, so it rests exactly on top, and it
    // overhangs by 0.15 on both faces.
    ObjectDesc::Add(f.scenery, ObjectDesc::Box("Wall Cap", vec3(f.e + f.verge + CityEdge::kWallDepth / 2, wallHeight + 0.15f, 0),
                                               vec3(CityEdge::kWallDepth + 0.3f, 0.3f, 2 * reach), ObjectDesc::Shade(CityPalette::kWall, 0.8f)));
    // Round the corner only where land goes on: never over the sea.
    const float z1 = f.nextIsLand ? reach + kHinterland : reach;
    // Covers z from -reach to z1. With a reach of 110 and land round the corner, z1 is 910, which
    // gives a middle of 400 and a length of 1020. Its top at -0.2 stays below the city's ground at
    // 0.
    nlohmann::json beyond = ObjectDesc::Box("Beyond", vec3(reach + kHinterland / 2, -0.3f, (z1 - reach) / 2),
                                            vec3(kHinterland, 0.2f, z1 + reach), CityPalette::kHinterland);
    ObjectDesc::NoShadows(beyond);
    ObjectDesc::Add(f.scenery, std::move(beyond));
}

void Sea(SideFrame& f) {
    const EdgeSettings& edge = f.layout.edge;
    const float h = f.layout.sidewalkHeight, length = f.along1() - f.along0(), mid = (f.along0() + f.along1()) / 2;
    // The quay wall goes down from sidewalk level to kQuayDepth below the sea level, so its foot
    // stays hidden under water. With a sidewalk of 0.15 and the sea at -1.5 it spans 0.15 to -6.
    const float quayTop = h, quayBottom = edge.seaLevel - kQuayDepth;
    nlohmann::json quay = ObjectDesc::SolidBox("Quay", vec3(f.e + f.verge / 2, (quayTop + quayBottom) / 2, mid),
                                               vec3(f.verge, quayTop - quayBottom, length), CityPalette::kConcrete);
    ObjectDesc::NoShadows(quay);
    ObjectDesc::Add(f.walkable, std::move(quay));
    const float railX = f.e + f.verge - CityEdge::kBarrierDepth / 2;
    const float pier0 = edge.pierAt - edge.pierWidth / 2, pier1 = edge.pierAt + edge.pierWidth / 2;
    // Along the whole water's edge, round the neighbouring verge's corner too.
    const float from = -(f.e + f.verge);
    // The barrier is split in two to leave an opening exactly as wide as the pier. A pier at 20
    // with a width of 8 leaves z from 16 to 24 open.
    if (edge.hasPier) {
        f.Barrier("Quay Barrier South", railX, from, pier0, edge.barrierHeight, CityEdge::kBarrierDepth, CityPalette::kConcrete);
        f.Barrier("Quay Barrier North", railX, pier1, f.along1(), edge.barrierHeight, CityEdge::kBarrierDepth, CityPalette::kConcrete);
    } else {
        f.Barrier("Quay Barrier", railX, from, f.along1(), edge.barrierHeight, CityEdge::kBarrierDepth, CityPalette::kConcrete);
    }
    const float seaFrom = f.e + f.verge;
    // Centred half its thickness lower, so that the water's surface is exactly at sea level. It
    // runs kSeaReach both ways along the shore, far past the city's corners.
    nlohmann::json water = ObjectDesc::Box("Water", vec3(seaFrom + kSeaReach / 2, edge.seaLevel - 0.05f, 0),
                                           vec3(kSeaReach, 0.1f, 2 * kSeaReach), CityPalette::kWater);
    ObjectDesc::NoShadows(water);
    ObjectDesc::Add(f.scenery, std::move(water));
    if (!edge.hasPier) return;

    // pierEnd is a position in the side's frame, not a length: with the quay's edge at 110 and
    // pierEnd at 190, the pier is 80 long with its middle at 150.
    const float pierLength = edge.pierEnd - seaFrom, pierMid = (seaFrom + edge.pierEnd) / 2;
    const float deckTop = edge.pierDeck;
    // Lowered by half its thickness so that the walking surface is at the layout's deck height.
    nlohmann::json deck = ObjectDesc::SolidBox("Pier Deck", vec3(pierMid, deckTop - kPierThickness / 2, edge.pierAt),
                                               vec3(pierLength, kPierThickness, edge.pierWidth), CityPalette::kDeck);
    ObjectDesc::NoShadows(deck);
    ObjectDesc::Add(f.walkable, std::move(deck));
    const float railHeight = edge.barrierHeight;
    const float railTop = deckTop + railHeight / 2;
    for (int side = 0; side < 2; ++side) {
        // Half the rail's depth inwards, which keeps its outer face flush with the deck's edge.
        const float z = side == 0 ? pier0 + CityEdge::kRailDepth / 2 : pier1 - CityEdge::kRailDepth / 2;
        ObjectDesc::Add(f.obstacles, ObjectDesc::SolidBox(side == 0 ? "Pier Rail South" : "Pier Rail North", vec3(pierMid, railTop, z),
                                                          vec3(pierLength, railHeight, CityEdge::kRailDepth), CityPalette::kRail));
    }
    // Closes the seaward end. The shore end stays open to meet the gap in the quay barrier.
    ObjectDesc::Add(f.obstacles, ObjectDesc::SolidBox("Pier Rail End", vec3(edge.pierEnd - CityEdge::kRailDepth / 2, railTop, edge.pierAt),
                                                      vec3(CityEdge::kRailDepth, railHeight, edge.pierWidth), CityPalette::kRail));
    int n = 0;
    // Pairs of pilings start half a spacing out from the quay. From 110 to 190 they stand at 114,
    // 122 and so on to 186, ten pairs in all.
    for (float x = seaFrom + kPilingSpacing / 2; x < edge.pierEnd; x += kPilingSpacing)
        for (float z : {pier0 + 0.6f, pier1 - 0.6f}) {
            const float top = deckTop - kPierThickness, bottom = edge.seaLevel - 3;
            nlohmann::json piling = ObjectDesc::Box("Piling " + std::to_string(++n), vec3(x, (top + bottom) / 2, z),
                                                    vec3(0.6f, top - bottom, 0.6f), ObjectDesc::Shade(CityPalette::kDeck, 0.7f));
            // The piling starts as a box and then has its mesh swapped, which relies on Box
            // putting the component with the mesh first. The scale is set again with half the
            // height, as the cylinder mesh is taken to be two units tall.
            piling["components"][0]["mesh"] = "cylinder";
            piling["scale"] = ObjectDesc::Vec(vec3(0.6f, (top - bottom) / 2, 0.6f));
            ObjectDesc::Add(f.scenery, std::move(piling));
        }
    int lamp = 0;
    // Lamps stop short of the last 3 m, clear of the end rail. From 110 to 190 that gives pairs at
    // 122.5, 147.5 and 172.5. The second lamp of a pair is turned by 180 degrees to face the
    // opposite way.
    for (float x = seaFrom + kPierLampSpacing / 2; x < edge.pierEnd - 3; x += kPierLampSpacing)
        for (int side = 0; side < 2; ++side) {
            const float z = side == 0 ? pier0 + 0.6f : pier1 - 0.6f;
            ObjectDesc::Add(f.obstacles, ObjectDesc::Instance("Pier Lamp " + std::to_string(++lamp), f.layout.lampTemplate,
                                                              vec3(x, deckTop, z), side == 0 ? 0.0f : 180.0f));
        }
}

}  // namespace

nlohmann::json CityEdge::Ground(const CityLayout& layout, const RoadGrid& grid) {
    const RoadGrid::Rect b = grid.Bounds();
    const float verge = layout.edge.verge;
    RoadGrid::Rect g{b.min - verge, b.max + verge};
    // The quay holds up its own strip on the sea side.
    if (layout.edge.hasSea) switch (layout.edge.sea) {
            // The rectangle's y is the world's z, so east and west trim x while north and south
            // trim y.
            case Side::East: g.max.x = b.max.x; break;
            case Side::West: g.min.x = b.min.x; break;
            case Side::North: g.max.y = b.max.y; break;
            case Side::South: g.min.y = b.min.y; break;
        }
    const vec2 c = g.centre(), s = g.size();
    // The collider is 1 thick and centred at -0.5, which puts its top at height 0. The object has
    // no mesh, only the collider.
    nlohmann::json ground = {{"name", "Ground"}, {"position", ObjectDesc::Vec(vec3(c.x, -0.5f, c.y))}};
    ObjectDesc::AddComponent(ground, {{"type", "BoxCollider"}, {"size", ObjectDesc::Vec(vec3(s.x, 1, s.y))}});
    return ground;
}

nlohmann::json CityEdge::Build(const CityLayout& layout, const RoadGrid& grid) {
    nlohmann::json edge = ObjectDesc::Group("Edge");
    const float e = grid.Bounds().max.x;  // the grid is square and centred
    // Each entry must be followed by the side round its +z corner, because the loop looks up the
    // next one to decide whether land continues there. The last entry wraps round to the first.
    const Side order[] = {Side::East, Side::North, Side::West, Side::South};
    auto isSea = [&](Side side) { return layout.edge.hasSea && layout.edge.sea == side; };
    for (int i = 0; i < 4; ++i) {
        const Side side = order[i];
        SideFrame frame{layout, e, layout.edge.verge, !isSea(order[(i + 1) % 4])};
        if (isSea(side)) Sea(frame);
        else Land(frame);
        nlohmann::json group = ObjectDesc::Group(std::string(NameOf(side)) + (isSea(side) ? " Sea" : " Wall"));
        const float yaw = YawOf(side);
        if (yaw != 0) group["rotation"] = ObjectDesc::Vec(vec3(0, yaw, 0));
        // Scenery gets no marker, unlike the other two groups. The markers have to be added before
        // the groups are moved out of the frame below.
        ObjectDesc::AddComponent(frame.walkable, ObjectDesc::Marker(true));
        ObjectDesc::AddComponent(frame.obstacles, ObjectDesc::Marker(false, 0, false));
        ObjectDesc::Add(group, std::move(frame.walkable));
        ObjectDesc::Add(group, std::move(frame.obstacles));
        ObjectDesc::Add(group, std::move(frame.scenery));
        ObjectDesc::Add(edge, std::move(group));
    }
    return edge;
}

}  // namespace sr
