/*
 * Declares the one call that registers the touch components' types.
 */
#pragma once

namespace sr {

class TypeRegistry;

void RegisterTouchTypes(TypeRegistry& types);

}  // namespace sr
