#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <string_view>
#include <vector>

namespace sr {

// One straight piece of road as the radar draws it, on the ground plane:
// `from` and `to` are world (x, z) in metres, `width` its width in metres.
struct RadarRoad {
    static constexpr std::string_view kTypeName = "RadarRoad";
    static void Reflect(TypeBuilder<RadarRoad>& t);

    vec2 from{0, 0};
    vec2 to{0, 0};
    float width = 14;
};

// The roads a scene's radar shows. Whatever builds the streets (a city
// generator, a hand-made scene) fills `roads`; the radar only reads them.
class RadarRoads : public Component {
public:
    static constexpr std::string_view kTypeName = "RadarRoads";
    static void Reflect(TypeBuilder<RadarRoads>& t);

    std::vector<RadarRoad> roads;
};

}  // namespace sr
