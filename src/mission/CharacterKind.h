#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"

#include <string>

namespace sr {

class CharacterHealth;
class GameObject;

// What a character is to the missions, beside its CharacterHealth: the
// death hook reads these flags to fail the mission, count a wave down, drop
// a pedestrian's cash or count a kill. A character may be several kinds;
// each kind's steps run, in the order of the fields.
class CharacterKind : public Component {
public:
    static constexpr std::string_view kTypeName = "CharacterKind";
    static void Reflect(TypeBuilder<CharacterKind>& t);

    static constexpr float kBodyStays = 5;  // seconds a dead enemy, pedestrian or police officer stays

    bool isPlayer = false;       // the controlled player character
    bool isEnemy = false;        // an enemy of the current mission wave
    bool isPadestrain = false;   // a civilian
    bool ispolice = false;       // police that is not a mission enemy
    std::string msg;             // the failure reason when the player dies
    TemplateRef CashToSpawn;     // the cash a dead pedestrian drops
    Ref<GameObject> HudIndicator;  // the character's HUD marker, switched off at death

    // The mission's side of a death: runs once per death of `health`.
    static void OnDeath(CharacterHealth& health);
};

}  // namespace sr
