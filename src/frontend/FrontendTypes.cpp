#include "frontend/FrontendTypes.h"

#include "frontend/AssetBundleData.h"
#include "frontend/LoadAssetBundles.h"
#include "frontend/LoadLevel.h"
#include "frontend/Loading.h"
#include "frontend/MenuManager.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterFrontendTypes(TypeRegistry& types) {
    types.Register<AssetBundleData>();
    types.Register<LoadAssetBundles>();
    types.Register<Loading>();
    types.Register<LoadLevel>();
    types.Register<MenuManager>();
}

}  // namespace sr
