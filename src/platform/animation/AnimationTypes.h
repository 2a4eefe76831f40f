/*
 * Declares the call that enters the animation component types into a registry.
 */
#pragma once

namespace sr {

class TypeRegistry;

void RegisterAnimationTypes(TypeRegistry& types);

}  // namespace sr
