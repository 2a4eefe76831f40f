/*
 * Hooks the city generator's Generate function into the registry under its kName.
 */
#include "city/CityTypes.h"

#include "city/CityGenerator.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterCityTypes(TypeRegistry& types) { types.RegisterGenerator(std::string(CityGenerator::kName), CityGenerator::Generate); }

}  // namespace sr
