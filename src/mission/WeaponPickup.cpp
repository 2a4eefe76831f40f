/*
 * Hands the weapon over on the first entry by the player's character, then switches the mission's
 * objects and finally itself off. The steps run in one call, and `taken_` keeps later entries out.
 * The sound must start before the pickup is switched off, since it may sit on a child.
 */
#include "mission/WeaponPickup.h"

#include "kits/shooter/PlayerInput.h"
#include "mission/MissionWeapons.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace sr {

void WeaponPickup::Reflect(TypeBuilder<WeaponPickup>& t) {
    t.field("weapon", &WeaponPickup::weapon)
        .field("objectToEnable", &WeaponPickup::objectToEnable)
        .field("objectToDisable", &WeaponPickup::objectToDisable)
        .field("sound", &WeaponPickup::sound)
        .state("taken", &WeaponPickup::taken_);
}

void WeaponPickup::OnTriggerEnter(Collider& other) {
    if (taken_ || !other.gameObject().CompareTag("Player")) return;
    PlayerInput* input = other.gameObject().GetComponentInParent<PlayerInput>();
    if (!input) return;
    taken_ = true;
    GameObject& character = input->gameObject();
    MissionWeapons::Grant(character, weapon);
    input->EquipWeapon(weapon);
    // Equipping is checked by its result. A failure is only logged: the objects still switch and
    // the pickup is still used up.
    if (input->currentWeapon() != weapon)
        Log::Warn("'{}' weapon pickup: '{}' carries no weapon {}, so nothing came to hand", gameObject().Path(),
                  character.name, weapon);
    PlaySound();
    for (const Ref<GameObject>& object : objectToEnable)
        if (object) object->SetActive(true);
    for (const Ref<GameObject>& object : objectToDisable)
        if (object) object->SetActive(false);
    gameObject().SetActive(false);
}

void WeaponPickup::PlaySound() {
    AudioSource* chime = sound.get();
    if (!chime) return;
    GameObject& holder = chime->gameObject();
    // A sound on another object is cut loose before the pickup switches off, because an inactive
    // parent would silence it. Its delayed destruction keeps the detached object from staying in
    // the world.
    if (&holder != &gameObject()) {
        holder.SetParent(nullptr, true);
        world().Destroy(&holder, kSoundSeconds);
    }
    chime->Play();
}

}  // namespace sr
