#pragma once

namespace sr {

class TypeRegistry;

// The city library's part of the registry: the "City" scene generator.
void RegisterCityTypes(TypeRegistry& types);

}  // namespace sr
