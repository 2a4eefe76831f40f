#pragma once

#include "city/CityRandom.h"
#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <string>

namespace sr {

// A tree of the layout's template, turned and tinted a green of its own, so
// rows of one template do not read as copies.
class CityTrees {
public:
    static nlohmann::json Tree(std::string name, const std::string& templatePath, vec3 position, CityRandom& random);
};

}  // namespace sr
