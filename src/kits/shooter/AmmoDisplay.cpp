/*
 * LateUpdate() works out the text for the weapon in hand, then passes only differences on to the
 * interface. An empty string from Shown() is the signal to hide the box, so visibility and text
 * come from one answer. The icon goes its own way, by inventory place, with `pictured_`
 * remembering the last one set.
 */
#include "kits/shooter/AmmoDisplay.h"

#include "kits/shooter/GrenadeWeapon.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/ShooterHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace sr {

void AmmoDisplay::Reflect(TypeBuilder<AmmoDisplay>& t) {
    t.field("input", &AmmoDisplay::input)
        .field("text", &AmmoDisplay::text)
        .field("panel", &AmmoDisplay::panel)
        .field("reloadingText", &AmmoDisplay::reloadingText)
        .field("icon", &AmmoDisplay::icon)
        .field("icons", &AmmoDisplay::icons);
}

std::string AmmoDisplay::Shown() const {
    const PlayerInput* player = input.get();
    Weapon* held = player ? player->held() : nullptr;
    // With no player `held` is null, and a dynamic_cast of null gives null, so both tests fail and
    // the result is empty.
    if (const auto* gun = dynamic_cast<const Gun*>(held))
        return gun->reloading() ? reloadingText : std::to_string(gun->ammo()) + " / \u221E";
    if (const auto* grenades = dynamic_cast<const GrenadeWeapon*>(held)) return std::to_string(grenades->count);
    return "";
}

void AmmoDisplay::LateUpdate() {
    if (!input)
        if (GameObject* player = world().GetSystem<ShooterHooks>().Player()) input = player->GetComponent<PlayerInput>();
    std::string shown = Shown();
    GameObject* box = panel ? panel.get() : text ? &text->gameObject() : nullptr;
    // Acts only on a mismatch: active with nothing to show, or inactive with something.
    if (box && box->activeSelf() == shown.empty()) box->SetActive(!shown.empty());
    if (Text* label = text.get(); label && !shown.empty() && label->text != shown) label->text = std::move(shown);
    const int place = input ? input->currentWeapon() : 0;
    if (Image* picture = icon.get(); picture && place >= 1 && place != pictured_ &&
                                     place <= static_cast<int>(icons.size())) {
        // Place 3 takes icons[2]; the test for place >= 1 keeps the index from going below zero.
        picture->SetPicture(icons[static_cast<std::size_t>(place - 1)]);
        pictured_ = place;
    }
}

}  // namespace sr
