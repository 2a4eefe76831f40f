/*
 * Enters the shooter kit's component types in a type registry, one Register call per type, so the
 * registry knows them by the time the function returns. ShooterHooks and ShooterNoise are absent
 * because they are per-world systems, not components placed on objects. HitReceiver is absent too,
 * being a plain interface that components implement.
 */
#include "kits/shooter/ShooterTypes.h"

#include "kits/shooter/AmmoDisplay.h"
#include "kits/shooter/AttackButtonController.h"
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/Crosshair.h"
#include "kits/shooter/EnemyHealthDisplay.h"
#include "kits/shooter/FighterAI.h"
#include "kits/shooter/Formation.h"
#include "kits/shooter/GrenadeEffects.h"
#include "kits/shooter/GrenadeWeapon.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/HealthBar.h"
#include "kits/shooter/HealthMeter.h"
#include "kits/shooter/Inventory.h"
#include "kits/shooter/LookLock.h"
#include "kits/shooter/MeleeWeapon.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "kits/shooter/Weapon.h"
#include "kits/shooter/WeaponEffects.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterShooterTypes(TypeRegistry& types) {
    types.Register<CharacterHealth>();
    // The base type goes in ahead of the weapons built on it; MeleeWeapon's Reflect, for one,
    // names Weapon as its base.
    types.Register<Weapon>();
    types.Register<Gun>();
    types.Register<MeleeWeapon>();
    types.Register<GrenadeWeapon>();
    types.Register<GrenadeEffects>();
    types.Register<WeaponEffects>();
    types.Register<Inventory>();
    types.Register<PlayerInput>();
    types.Register<CharacterMotor>();
    types.Register<ThirdPersonCamera>();
    types.Register<LookLock>();
    types.Register<Crosshair>();
    types.Register<AttackButtonController>();
    types.Register<AmmoDisplay>();
    types.Register<Formation>();
    types.Register<HealthBar>();
    types.Register<HealthMeter>();
    types.Register<EnemyHealthDisplay>();
    types.Register<FighterAI>();
}

}  // namespace sr
