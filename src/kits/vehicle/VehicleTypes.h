/*
 * Declares the single call that registers the vehicle kit's component types.
 */
#pragma once

namespace sr {

class TypeRegistry;

void RegisterVehicleTypes(TypeRegistry& types);

}  // namespace sr
