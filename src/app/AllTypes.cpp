#include "app/AllTypes.h"

#include "app/SceneLoader.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace sr {

void RegisterAllTypes(TypeRegistry& types) {
    RegisterCoreTypes(types);
    RegisterRenderTypes(types);
    RegisterUiTypes(types);
    types.Register<SceneLoader>();
}

}  // namespace sr
