/*
 * Turns the player's input into requests to the vehicle kit, once per frame. The door control
 * raises VehicleEntry::driving while nothing is driven, and asks for an exit otherwise; the
 * movement input reaches the driven vehicle only in frames without a door press.
 */
#include "kits/vehicle/VehicleControls.h"

#include "kits/touch/TouchControls.h"
#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/VehicleEntry.h"
#include "kits/vehicle/VehicleKit.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace sr {

void VehicleControls::Reflect(TypeBuilder<VehicleControls>& t) {
    t.field("handbrakeKey", &VehicleControls::handbrakeKey)
        .field("doorKey", &VehicleControls::doorKey)
        .field("doorButton", &VehicleControls::doorButton)
        .method("GetOut", &VehicleControls::GetOut);
}

void VehicleControls::GetOut() {
    VehicleKit& kit = VehicleKit::Of(world());
    // Without this test a press on foot would run the game's exit hook with nothing to leave.
    if (kit.driven()) kit.RequestExit();
}

void VehicleControls::Update() {
    VehicleKit& kit = VehicleKit::Of(world());
    const TouchControls* touch = world().FindSystem<TouchControls>();
    bool door = Input::GetKeyDown(doorKey) || Input::GetButtonDown(doorButton) ||
                (touch && (touch->Pressed(TouchAction::GetIn) || touch->Pressed(TouchAction::GetOut)));
    Vehicle* vehicle = kit.driven();
    if (!vehicle) {
        // Only a request: VehicleEntry::OnTriggerStay acts on it when the character is at a door.
        if (door) VehicleEntry::driving = true;
        return;
    }
    if (door) {
        GetOut();
        // Stops here so this frame's movement does not overwrite the parked controls that Leave
        // has just set.
        return;
    }
    // SetDriven can name a vehicle without giving it Player status; such a vehicle gets no input
    // from here.
    if (vehicle->status != VehicleStatus::Player) return;
    const vec2 move = touch ? touch->Move() : vec2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    vehicle->SetControls(move.y, move.x, 0, Input::GetKey(handbrakeKey));
}

}  // namespace sr
