#include "kits/shooter/ShooterTypes.h"

#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/Inventory.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/Weapon.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterShooterTypes(TypeRegistry& types) {
    types.Register<CharacterHealth>();
    types.Register<Weapon>();
    types.Register<Gun>();
    types.Register<Inventory>();
    types.Register<PlayerInput>();
}

}  // namespace sr
