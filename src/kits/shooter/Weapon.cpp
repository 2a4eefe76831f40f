/*
 * Finds who carries a weapon by climbing from its own object to the nearest CharacterHealth, which
 * supplies both the owner and the damage factor.
 */
#include "kits/shooter/Weapon.h"

#include "kits/shooter/CharacterHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void Weapon::Reflect(TypeBuilder<Weapon>&) {}

GameObject& Weapon::owner() const {
    if (auto* health = gameObject().GetComponentInParent<CharacterHealth>()) return health->gameObject();
    GameObject* top = &gameObject();
    while (top->parent()) top = top->parent();
    return *top;
}

// With a damageFactor of 1.5, a base of 20 becomes 30; without a health component it stays 20.
float Weapon::DamageFor(float base) const {
    const auto* health = gameObject().GetComponentInParent<CharacterHealth>();
    return health ? base * health->damageFactor : base;
}

}  // namespace sr
