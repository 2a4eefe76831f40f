#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace sr {

class GameObject;
class PlayerInput;
class TouchButton;

// Keeps the attack controls in step with the player's weapon: after every
// frame's layout it reads the weapon number and lets the game's hook
// (ShooterHooks::attackControls) choose which buttons show and the attack
// button's picture. Without a hook a gun in hand shows the melee, zoom and
// reload buttons and the "shoot" picture, anything else hides them and
// shows "melee". Without an `input` it binds to the player when it starts.
class AttackButtonController : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "AttackButtonController";
    static void Reflect(TypeBuilder<AttackButtonController>& t);

    Ref<PlayerInput> input;
    Ref<TouchButton> attackButton;
    Ref<GameObject> meleeButton;
    Ref<GameObject> zoomButton;
    Ref<GameObject> reloadButton;

    // For the hook: shows or hides the three buttons, sets the picture.
    void SetButtons(bool melee, bool zoom, bool reload);
    void SetAttackPicture(std::string picture);

    void Start() override;
    void LateUpdate() override;
};

}  // namespace sr
