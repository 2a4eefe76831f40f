#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/geometry/Ray.h"

namespace sr {

class CharacterMotor;
class Inventory;
class ThirdPersonCamera;
class TouchControls;
class Weapon;

// The player's side of a character: which weapon is in hand, by number, and
// the frame's controls (TouchControls: on-screen, keyboard, mouse, gamepad)
// turned into the motor's walk, the camera's look and the weapon's attacks.
// Walking is relative to the third-person camera that targets this
// character. When it starts it equips the starting weapon
// (ShooterHooks::startingWeapon when installed, else `startWeapon`).
class PlayerInput : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "PlayerInput";
    static void Reflect(TypeBuilder<PlayerInput>& t);
    // How far a throw looks along the crosshair's line for its target, metres.
    static constexpr float kAimReach = 500;
    // How far ahead of the hand, along the view, a throw's target must lie
    // to be thrown toward, metres.
    static constexpr float kMinLead = 0.05f;

    int startWeapon = 0;  // weapon number equipped at start without a hook
    Ref<Weapon> weapon;   // the weapon in hand of a character without an inventory

    // The equipped weapon's place in the inventory counting from 1; 0 for
    // none, and always 0 for a character without an inventory.
    int currentWeapon() const;
    // The weapon in hand, if any.
    Weapon* held() const;
    // 0 or less: empty hands. With an inventory, 1..count equips that
    // weapon and more than count empties the hands; without one, a number
    // of 1 or more keeps the weapon in hand.
    void EquipWeapon(int number);
    // Whether the game lets the player take up weapon `number` by hand
    // (ShooterHooks::carries).
    bool Carries(int number);
    // The next weapon after the one in hand that the player may take up.
    void SwitchWeapon();

    // Whether the scope view is on (toggled by Zoom with a scoped weapon).
    bool zoomed() const { return zoomed_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Inventory* inventory() const;
    ThirdPersonCamera* FindCamera() const;
    void Attack(Weapon& weapon, const TouchControls& controls);
    // The crosshair's line: the view's centre line, taken up level with the
    // character so that nothing between the camera and the character's back
    // lies on it; straight ahead from the weapon without a camera.
    Ray CrosshairLine(const Weapon& weapon) const;
    vec3 ThrowDirection(const Weapon& weapon) const;

    CharacterMotor* motor_ = nullptr;
    bool zoomed_ = false;
    // The camera found last: looked for again only once it no longer follows
    // this character, not by a walk over every object each frame.
    mutable Ref<ThirdPersonCamera> camera_;
};

}  // namespace sr
