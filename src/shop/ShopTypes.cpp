/*
 * Puts the shop's component and data types into a registry, one call for each type. GunsSpecs goes
 * in ahead of GunsSetting, which holds one by value. A new shop type needs its own line here.
 */
#include "shop/ShopTypes.h"

#include "platform/core/TypeRegistry.h"
#include "shop/CharacterPopUp.h"
#include "shop/ChestByTime.h"
#include "shop/FreeCash.h"
#include "shop/GunRotate.h"
#include "shop/GunsSelection.h"
#include "shop/GunsSetting.h"
#include "shop/MenuGUI.h"
#include "shop/UnlockCharcter.h"

namespace sr {

void RegisterShopTypes(TypeRegistry& types) {
    types.Register<GunsSpecs>();
    types.Register<GunsSetting>();
    types.Register<MenuGUI>();
    types.Register<GunsSelection>();
    types.Register<GunRotate>();
    types.Register<ChestByTime>();
    types.Register<FreeCash>();
    types.Register<UnlockCharcter>();
    types.Register<CharacterPopUp>();
}

}  // namespace sr
