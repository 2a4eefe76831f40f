#pragma once

#include "kits/shooter/Weapon.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace sr {

// The weapons a character carries, numbered from 1 by their place in the
// list; number 0 means empty hands. Only the equipped weapon's object is
// active (a weapon on the character's own object is enabled instead).
class Inventory : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Inventory";
    static void Reflect(TypeBuilder<Inventory>& t);

    std::vector<Ref<Weapon>> weapons;

    int count() const { return int(weapons.size()); }
    // The equipped weapon's number, 0 for none.
    int current() const { return current_; }
    Weapon* equipped() const;
    // 0 or less, or more than count(): empty hands; 1..count(): that weapon.
    void Equip(int number);

    void Awake() override;

private:
    static void Show(Weapon& weapon, bool shown);

    int current_ = 0;
};

}  // namespace sr
