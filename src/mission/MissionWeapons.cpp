/*
 * Keeps granted weapon numbers in a component on the character, created by the first Grant and
 * free of duplicates.
 */
#include "mission/MissionWeapons.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>

namespace sr {

void MissionWeapons::Reflect(TypeBuilder<MissionWeapons>& t) { t.state("granted", &MissionWeapons::granted_); }

void MissionWeapons::Grant(GameObject& character, int weapon) {
    MissionWeapons* list = character.GetComponent<MissionWeapons>();
    if (!list) list = character.AddComponent<MissionWeapons>();
    // Granted looks the component up again and finds the list used here, so granting weapon 3
    // twice stores it once.
    if (!Granted(character, weapon)) list->granted_.push_back(weapon);
}

bool MissionWeapons::Granted(const GameObject& character, int weapon) {
    const MissionWeapons* list = character.GetComponent<MissionWeapons>();
    // No component means nothing was granted, so asking never adds one.
    return list && std::find(list->granted_.begin(), list->granted_.end(), weapon) != list->granted_.end();
}

}  // namespace sr
