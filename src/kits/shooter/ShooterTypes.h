/*
 * Declares the single call that registers the shooter kit's component types.
 */
#pragma once

namespace sr {

class TypeRegistry;

void RegisterShooterTypes(TypeRegistry& types);

}  // namespace sr
