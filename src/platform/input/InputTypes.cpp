/*
 * Registers the input event record and the input script component with the given type registry.
 */
#include "platform/input/InputTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputScript.h"

namespace sr {

void RegisterInputTypes(TypeRegistry& types) {
    types.Register<InputEvent>();
    types.Register<InputScript>();
}

}  // namespace sr
