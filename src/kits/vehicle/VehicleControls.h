#pragma once

#include "platform/core/Component.h"

#include <string>

namespace sr {

// The player's driving controls on the input module: "Vertical" drives and
// brakes (back brakes, then reverses), "Horizontal" steers, the handbrake
// key holds the rear wheels, and the get-out key (or the GetOut operation,
// for an on-screen button) leaves the vehicle. On foot, the get-in key
// raises the kit's driving request flag as the get-in button does.
class VehicleControls : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "VehicleControls";
    static void Reflect(TypeBuilder<VehicleControls>& t);

    std::string handbrakeKey = "Space";
    std::string doorKey = "F";         // gets in on foot, out while driving
    std::string doorButton = "y";      // the gamepad's

    // The get-out control: the kit's exit hook, or the plain exit.
    void GetOut();

    void Update() override;
};

}  // namespace sr
