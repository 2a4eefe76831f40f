#pragma once

namespace sr {

class TypeRegistry;

// Registers the interface's component types.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace sr
