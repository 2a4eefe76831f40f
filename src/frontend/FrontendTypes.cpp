#include "frontend/FrontendTypes.h"

#include "frontend/LoadLevel.h"
#include "frontend/Loading.h"
#include "frontend/MenuManager.h"
#include "frontend/PauseMenu.h"
#include "frontend/Settings.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterFrontendTypes(TypeRegistry& types) {
    types.Register<Loading>();
    types.Register<LoadLevel>();
    types.Register<MenuManager>();
    types.Register<PauseMenu>();
    types.Register<Settings>();
}

}  // namespace sr
