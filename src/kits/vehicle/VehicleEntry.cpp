/*
 * Lets a character at a door volume get into the vehicle that owns it. The trigger callbacks show
 * and hide the button, while the static driving flag carries the request from the button or
 * VehicleControls to the next OnTriggerStay.
 */
#include "kits/vehicle/VehicleEntry.h"

#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/VehicleKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace sr {

namespace {

constexpr std::string_view kDoorTag = "HandleTrigger";

}  // namespace

void VehicleEntry::Reflect(TypeBuilder<VehicleEntry>& t) {
    t.field("getInButton", &VehicleEntry::getInButton).method("RequestGetIn", &VehicleEntry::RequestGetIn);
}

void VehicleEntry::RequestGetIn() { driving = true; }

void VehicleEntry::ShowButton(bool shown) {
    // OnTriggerStay asks for this on every physics step, so SetActive is called only when the
    // state really changes.
    if (GameObject* button = getInButton.get(); button && button->activeSelf() != shown) button->SetActive(shown);
}

void VehicleEntry::OnTriggerStay(Collider& other) {
    if (!other.CompareTag(kDoorTag)) return;
    ShowButton(true);
    if (controlMode != ControlMode::Touch || !driving) return;
    Vehicle* vehicle = other.gameObject().GetComponentInParent<Vehicle>();
    // The request stays raised here, since nothing was entered.
    if (!vehicle) return;
    VehicleKit& kit = VehicleKit::Of(world());
    // The hook replaces Enter completely and receives only the vehicle's object, not the driver.
    if (kit.entry) kit.entry(vehicle->gameObject());
    else kit.Enter(gameObject(), *vehicle);
    // Lowered after one entry, or the next step in the volume would enter again.
    driving = false;
    ShowButton(false);
}

void VehicleEntry::OnTriggerExit(Collider& other) {
    if (other.CompareTag(kDoorTag)) ShowButton(false);
}

void VehicleEntry::OnDisable() { ShowButton(false); }

}  // namespace sr
