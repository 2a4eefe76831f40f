/*
 * Sends both trigger callbacks through Check, which finds the vehicle behind the collider, filters
 * it and calls Arrived. Arrived can come again on every step and for each collider of the vehicle
 * while the conditions hold, so a derived class that must act once has to remember that it did.
 */
#include "mission/VehicleTrigger.h"

#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/VehicleKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace sr {

void VehicleTrigger::Reflect(TypeBuilder<VehicleTrigger>& t) {
    t.field("vehicle", &VehicleTrigger::vehicle).field("playerDriving", &VehicleTrigger::playerDriving);
}

void VehicleTrigger::Start() {
    if (vehicle && !vehicle->GetComponent<Vehicle>())
        Log::Warn("'{}' {}: field \"vehicle\" names '{}', which is no vehicle's root (it has no Vehicle), so nothing "
                  "will count here",
                  gameObject().Path(), type() ? type()->name : "VehicleTrigger", vehicle->Path());
}

void VehicleTrigger::OnTriggerEnter(Collider& other) { Check(other); }

// Every step while a vehicle stands inside: the player may take its wheel
// there, and an entry alone would never be heard again.
void VehicleTrigger::OnTriggerStay(Collider& other) { Check(other); }

void VehicleTrigger::Check(Collider& other) {
    Vehicle* arriving = other.gameObject().GetComponentInParent<Vehicle>();
    if (!arriving) return;
    GameObject& root = arriving->gameObject();
    // The match is against the object that holds the Vehicle component, so a child of the vehicle
    // set here would not match.
    if (vehicle && vehicle.get() != &root) return;
    // With no `vehicle` set the driver test applies whatever `playerDriving` says, which keeps
    // passing traffic from counting.
    if ((playerDriving || !vehicle) && VehicleKit::Of(world()).driven() != arriving) return;
    Arrived(root);
}

}  // namespace sr
