/*
 * Declares the call that adds the front-end components to a registry.
 */
#pragma once

namespace sr {

class TypeRegistry;

void RegisterFrontendTypes(TypeRegistry& types);

}  // namespace sr
