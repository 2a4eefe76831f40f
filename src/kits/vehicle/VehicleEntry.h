#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/CollisionListener.h"

namespace sr {

class GameObject;

// How the player steers: the kit's control mode.
enum class ControlMode {
    Keyboard = 1,  // keys and gamepad only
    Touch = 2,     // on-screen buttons (mouse clicks count as touches)
};

// The character side of getting into a vehicle, on the character. Every
// physics step the character stays in a trigger tagged "HandleTrigger" it
// shows the get-in button; in touch mode, once the button has set the
// request flag, it finds the vehicle above the volume and gets in (through
// the kit's entry hook when one is installed), then clears the flag and
// hides the button. Leaving the volume hides the button.
class VehicleEntry : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "VehicleEntry";
    static void Reflect(TypeBuilder<VehicleEntry>& t);

    // Set by the get-in button, cleared once a vehicle has been entered.
    static inline bool driving = false;
    static inline ControlMode controlMode = ControlMode::Touch;

    Ref<GameObject> getInButton;  // shown while a door is in reach

    // The get-in button's action: raises the request flag.
    void RequestGetIn();

    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnDisable() override;

private:
    void ShowButton(bool shown);
};

}  // namespace sr
