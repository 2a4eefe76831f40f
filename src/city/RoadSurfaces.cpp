/*
 * Lays thin boxes for the asphalt under one marked group: first a piece for each segment, then a
 * square for each junction. The grid's rectangles abut, so no two boxes cover the same ground.
 */
#include "city/RoadSurfaces.h"

#include "city/CityPalette.h"
#include "city/LayoutNames.h"
#include "city/ObjectDesc.h"

namespace sr {
namespace {

// Boxes are centred half this depth down, at -0.05, which puts their tops exactly at height 0.
constexpr float kThickness = 0.1f;  // metres below the ground plane

}  // namespace

nlohmann::json RoadSurfaces::Build(const RoadGrid& grid) {
    nlohmann::json roads = ObjectDesc::Group("Roads");
    ObjectDesc::AddComponent(roads, ObjectDesc::Marker(true, kRoadArea));
    for (const RoadGrid::Segment& s : grid.Segments()) {
        const RoadGrid::Rect r = grid.Asphalt(s);
        const vec2 c = r.centre(), size = r.size();
        const float length = s.alongZ ? size.y : size.x;
        const std::string name = std::string(s.alongZ ? "Road NS " : "Road EW ") + LayoutNames::Number(grid.line(s.line)) + " " +
                                 LayoutNames::Number(grid.line(s.from));
        // The street material paints its lanes along its own z axis.
        nlohmann::json piece = ObjectDesc::Box(name, vec3(c.x, -kThickness / 2, c.y),
                                               vec3(grid.width(s.line), kThickness, length), CityPalette::kAsphalt, "street",
                                               s.alongZ ? 0.0f : 90.0f);
        ObjectDesc::NoShadows(piece);
        ObjectDesc::Add(roads, std::move(piece));
    }
    for (int column = 0; column < grid.lineCount(); ++column)
        for (int row = 0; row < grid.lineCount(); ++row) {
            const RoadGrid::Rect r = grid.Junction(column, row);
            // Junction squares are not turned, so their size is taken straight from the rectangle;
            // it is oblong where a ring road meets a narrower one.
            nlohmann::json square = ObjectDesc::Box(
                "Junction " + LayoutNames::Number(grid.line(column)) + " " + LayoutNames::Number(grid.line(row)),
                vec3(r.centre().x, -kThickness / 2, r.centre().y), vec3(r.size().x, kThickness, r.size().y),
                CityPalette::kAsphalt);
            ObjectDesc::NoShadows(square);
            ObjectDesc::Add(roads, std::move(square));
        }
    return roads;
}

}  // namespace sr
