#pragma once

#include "platform/core/Ref.h"
#include "platform/core/System.h"

#include <cstdint>

#include <functional>

namespace sr {

class AttackButtonController;
class CharacterHealth;
class GameObject;
class PlayerInput;
class World;

// The points where a game acts inside the shooter kit, one slot each. The
// kit works without any of them installed; a game installs its hooks once
// per world (world.GetSystem<ShooterHooks>()).
class ShooterHooks : public System {
public:
    explicit ShooterHooks(World& world) : world_(world) {}

    // Runs each time a character's health reaches zero, after it is marked
    // dead and the kit's own first-death notification has gone out.
    std::function<void(CharacterHealth&)> death;
    // Answers which object is the player's character when the camera, the
    // health displays, the health bars and the attack-button controller
    // start. Without it (or when it answers nullptr) they take the first
    // active object tagged "Player".
    std::function<GameObject*()> playerBinding;
    // Answers which weapon number the player's input equips when it starts;
    // without it the input's own `startWeapon` is used.
    std::function<int(PlayerInput&)> startingWeapon;
    // Answers whether the player may take up weapon `number` with the weapon
    // buttons or the switch button; the switch skips the ones refused.
    // Without it every weapon of the inventory may be taken up.
    std::function<bool(PlayerInput&, int number)> carries;
    // Sets the attack controls for the player's weapon number, after every
    // frame's layout (AttackButtonController::SetButtons, SetAttackPicture).
    std::function<void(AttackButtonController&, int weaponNumber)> attackControls;

    GameObject* Player() const;

private:
    World& world_;
    // The tagged player last found, good while the world's structure stays
    // as it was then and the object keeps its tag; finding none is
    // remembered for the frame only, as a tag may be set in place.
    mutable Ref<GameObject> tagged_;
    mutable std::uint64_t taggedVersion_ = 0;
    mutable std::int64_t taggedFrame_ = -1;
};

}  // namespace sr
