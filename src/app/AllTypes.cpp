#include "app/AllTypes.h"

#include "app/SceneLoader.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterAllTypes(TypeRegistry& types) {
    RegisterCoreTypes(types);
    types.Register<SceneLoader>();
}

}  // namespace sr
