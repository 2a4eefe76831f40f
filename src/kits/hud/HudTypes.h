/*
 * Declares the call that registers the HUD kit's types.
 */
#pragma once

namespace sr {

class TypeRegistry;

void RegisterHudTypes(TypeRegistry& types);

}  // namespace sr
