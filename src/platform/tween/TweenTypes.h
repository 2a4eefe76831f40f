/*
 * Declares the tween types' registration, with the registry only forward-declared.
 */
#pragma once

namespace sr {

class TypeRegistry;

void RegisterTweenTypes(TypeRegistry& types);

}  // namespace sr
