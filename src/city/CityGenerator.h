#pragma once

#include "platform/core/GeneratorContext.h"

namespace sr {

// The "City" scene generator: `{ "type": "City", "layout": "city/x.json",
// "part": "city" }` builds one part of the layout's city as the children of
// the object that names it: "city" (the default: ground, roads, blocks,
// buildings, trees, lamps and edge), "trafficNodes" (the way-node loops) or
// "parkedCars".
class CityGenerator {
public:
    static constexpr std::string_view kName = "City";
    static Json Generate(const GeneratorContext& context);
};

}  // namespace sr
