/*
 * Declares the single entry point that registers the population component types.
 */
#pragma once

namespace sr {

class TypeRegistry;

void RegisterPopulationTypes(TypeRegistry& types);

}  // namespace sr
