#pragma once

#include "platform/core/Component.h"

#include <string>

namespace sr {

// The player's driving controls: forward on the move control drives and
// brakes (back brakes, then reverses), sideways steers, the handbrake key
// holds the rear wheels, and the get-out control leaves the vehicle. On
// foot, the get-in control raises the kit's driving request flag as the
// get-in button does. With the touch-controls kit in the world, its move
// stick and its GetIn/GetOut buttons count too (its move already merges the
// keys and the gamepad's stick); without it the input module's axes do.
class VehicleControls : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "VehicleControls";
    static void Reflect(TypeBuilder<VehicleControls>& t);

    std::string handbrakeKey = "Space";
    // The touch kit's GetIn/GetOut keys, so that they do not also swing a
    // melee weapon (F) or zoom (gamepad y) on foot.
    std::string doorKey = "E";         // gets in on foot, out while driving
    std::string doorButton = "back";   // the gamepad's

    // The get-out control: the kit's exit hook, or the plain exit.
    void GetOut();

    void Update() override;
};

}  // namespace sr
