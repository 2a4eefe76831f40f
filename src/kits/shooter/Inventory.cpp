/*
 * Keeps one carried weapon out at a time: Equip puts the old one away, records the new number,
 * then shows the new one.
 */
#include "kits/shooter/Inventory.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void Inventory::Reflect(TypeBuilder<Inventory>& t) {
    t.field("weapons", &Inventory::weapons).state("current", &Inventory::current_).method("Equip", &Inventory::Equip);
}

void Inventory::Awake() {
    // Everything starts put away, so a scene never shows two guns in hand.
    for (const Ref<Weapon>& w : weapons)
        if (w) Show(*w, false);
}

Weapon* Inventory::equipped() const { return current_ > 0 ? weapons[current_ - 1].get() : nullptr; }

void Inventory::Equip(int number) {
    // An empty slot also gives 0, the same as a number out of range.
    const int next = number >= 1 && number <= count() && weapons[number - 1] ? number : 0;
    if (Weapon* old = equipped(); old && next != current_) Show(*old, false);
    current_ = next;
    if (Weapon* now = equipped()) Show(*now, true);
}

void Inventory::Show(Weapon& weapon, bool shown) {
    // Deactivating the character's own object would switch off the whole character, so only the
    // weapon component is toggled.
    if (&weapon.gameObject() == &weapon.owner()) weapon.SetEnabled(shown);
    else weapon.gameObject().SetActive(shown);
}

}  // namespace sr
