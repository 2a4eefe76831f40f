/*
 * Declares the one call that registers the mission types with a registry.
 */
#pragma once

namespace sr {

class TypeRegistry;

void RegisterMissionTypes(TypeRegistry& types);

}  // namespace sr
