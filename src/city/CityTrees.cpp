/*
 * Describes a tree as a template instance with a random turn and one random shade of grass green;
 * the crown's top gets that shade plus 0.08, at most 0.88, so both stay darker than kGrass.
 */
#include "city/CityTrees.h"

#include "city/CityPalette.h"
#include "city/ObjectDesc.h"

namespace sr {

nlohmann::json CityTrees::Tree(std::string name, const std::string& templatePath, vec3 position, CityRandom& random) {
    nlohmann::json tree = ObjectDesc::Instance(std::move(name), templatePath, position, random.Range(0.0f, 360.0f));
    const float shade = random.Range(0.62f, 0.8f);
    // The crown's top catches more light than its body.
    ObjectDesc::Paint(tree, "Crown", ObjectDesc::Shade(CityPalette::kGrass, shade));
    ObjectDesc::Paint(tree, "Crown Top", ObjectDesc::Shade(CityPalette::kGrass, shade + 0.08f));
    return tree;
}

}  // namespace sr
