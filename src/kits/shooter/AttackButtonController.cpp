/*
 * Matches the attack controls to the weapon in hand. Start() binds the player's input, and
 * LateUpdate() then passes the weapon number to the game's hook or applies the default layout.
 * Both routes can use SetButtons() and SetAttackPicture(), which skip empty Refs and values
 * already in place.
 */
#include "kits/shooter/AttackButtonController.h"

#include "kits/shooter/Gun.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/ShooterHooks.h"
#include "kits/touch/TouchButton.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace sr {

namespace {

void Show(const Ref<GameObject>& button, bool shown) {
    if (GameObject* o = button.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

void AttackButtonController::Reflect(TypeBuilder<AttackButtonController>& t) {
    t.field("input", &AttackButtonController::input)
        .field("attackButton", &AttackButtonController::attackButton)
        .field("meleeButton", &AttackButtonController::meleeButton)
        .field("zoomButton", &AttackButtonController::zoomButton)
        .field("reloadButton", &AttackButtonController::reloadButton);
}

// Tried once: if there is no player yet, LateUpdate() does nothing until `input` is set.
void AttackButtonController::Start() {
    if (input) return;
    if (GameObject* player = world().GetSystem<ShooterHooks>().Player()) input = player->GetComponent<PlayerInput>();
}

void AttackButtonController::SetButtons(bool melee, bool zoom, bool reload) {
    Show(meleeButton, melee);
    Show(zoomButton, zoom);
    Show(reloadButton, reload);
}

void AttackButtonController::SetAttackPicture(std::string picture) {
    if (TouchButton* b = attackButton.get(); b && b->picture != picture) b->SetPicture(std::move(picture));
}

void AttackButtonController::LateUpdate() {
    PlayerInput* player = input.get();
    if (!player) return;
    const int number = player->currentWeapon();
    if (auto& hook = world().GetSystem<ShooterHooks>().attackControls) {
        // The hook replaces the default entirely, so it has to set both buttons and picture
        // itself.
        hook(*this, number);
        return;
    }
    // Empty hands give a null pointer, which the cast also turns into "not a gun".
    const bool gun = dynamic_cast<Gun*>(player->held()) != nullptr;
    SetButtons(gun, gun, gun);
    SetAttackPicture(gun ? "shoot" : "melee");
}

}  // namespace sr
