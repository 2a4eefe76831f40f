#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace sr {

class GameObject;

// The weapons missions have handed a player's character during this visit,
// by weapon number, on the character itself (added by the first hand-over),
// so the list ends with the scene that holds the character. A rule that
// lets a player take up only some of the inventory's weapons (the owned
// guns) must count these as carried too: the inventory keeps every weapon
// in its numbered place, and this list is what makes a weapon usable for the
// visit that handed it over.
class MissionWeapons : public Component {
public:
    static constexpr std::string_view kTypeName = "MissionWeapons";
    static void Reflect(TypeBuilder<MissionWeapons>& t);

    // Records that `character` holds `weapon` for the rest of the visit.
    static void Grant(GameObject& character, int weapon);
    // Whether a mission of this visit handed `weapon` to `character`.
    static bool Granted(const GameObject& character, int weapon);

    const std::vector<int>& granted() const { return granted_; }

private:
    std::vector<int> granted_;
};

}  // namespace sr
