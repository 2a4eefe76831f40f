#include "kits/vehicle/VehicleControls.h"

#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/VehicleEntry.h"
#include "kits/vehicle/VehicleKit.h"
#include "platform/core/TypeRegistry.h"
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
    if (kit.driven()) kit.RequestExit();
}

void VehicleControls::Update() {
    VehicleKit& kit = VehicleKit::Of(world());
    bool door = Input::GetKeyDown(doorKey) || Input::GetButtonDown(doorButton);
    Vehicle* vehicle = kit.driven();
    if (!vehicle) {
        if (door) VehicleEntry::driving = true;
        return;
    }
    if (door) {
        GetOut();
        return;
    }
    if (vehicle->status != VehicleStatus::Player) return;
    vehicle->SetControls(Input::GetAxis("Vertical"), Input::GetAxis("Horizontal"), 0, Input::GetKey(handbrakeKey));
}

}  // namespace sr
