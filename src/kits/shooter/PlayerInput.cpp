#include "kits/shooter/PlayerInput.h"

#include "kits/shooter/Inventory.h"
#include "kits/shooter/ShooterHooks.h"
#include "kits/shooter/Weapon.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace sr {

void PlayerInput::Reflect(TypeBuilder<PlayerInput>& t) {
    t.field("startWeapon", &PlayerInput::startWeapon)
        .field("weapon", &PlayerInput::weapon)
        .method("EquipWeapon", &PlayerInput::EquipWeapon);
}

Inventory* PlayerInput::inventory() const { return GetComponent<Inventory>(); }

int PlayerInput::currentWeapon() const {
    const Inventory* inv = inventory();
    return inv ? inv->current() : 0;
}

Weapon* PlayerInput::held() const {
    const Inventory* inv = inventory();
    return inv ? inv->equipped() : weapon.get();
}

void PlayerInput::Awake() {
    if (Inventory* inv = inventory(); inv && !weapon) weapon = inv->equipped();
}

void PlayerInput::Start() {
    auto& hook = world().GetSystem<ShooterHooks>().startingWeapon;
    EquipWeapon(hook ? hook(*this) : startWeapon);
}

void PlayerInput::EquipWeapon(int number) {
    if (Inventory* inv = inventory()) {
        inv->Equip(number);
        weapon = inv->equipped();
        return;
    }
    if (number >= 1) return;
    if (Weapon* w = weapon.get()) {
        if (&w->gameObject() == &gameObject()) w->SetEnabled(false);
        else w->gameObject().SetActive(false);
    }
    weapon.reset();
}

}  // namespace sr
