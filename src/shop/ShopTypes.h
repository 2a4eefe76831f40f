/*
 * Declares the one call that enters the shop's types in a registry.
 */
#pragma once

namespace sr {

class TypeRegistry;

void RegisterShopTypes(TypeRegistry& types);

}  // namespace sr
