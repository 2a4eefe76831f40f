/*
 * Keeps one world's record of driver and driven vehicle, and carries out the plain entry and exit.
 * Enter and Leave mirror each other: vehicle status, driver visibility and the world's vehicle
 * cameras are switched one way and then back. RequestExit chooses between the game's hook and
 * Leave.
 */
#include "kits/vehicle/VehicleKit.h"

#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/VehicleCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace sr {

VehicleKit& VehicleKit::Of(World& world) { return world.GetSystem<VehicleKit>(); }

VehicleKit* VehicleKit::Current() {
    World* w = World::Current();
    return w ? &w->GetSystem<VehicleKit>() : nullptr;
}

void VehicleKit::Enter(GameObject& driver, Vehicle& vehicle) {
    driver_ = &driver;
    driven_ = &vehicle;
    vehicle.SetStatus(VehicleStatus::Player);
    driver.SetActive(false);
    for (VehicleCamera* camera : world_.FindObjectsOfType<VehicleCamera>()) {
        camera->SetTarget(&vehicle.gameObject());
        camera->SetEnabled(true);
    }
}

void VehicleKit::Leave() {
    // Both pointers are taken before the references are cleared, and each is tested below because
    // either object may be gone by now.
    Vehicle* vehicle = driven_.get();
    GameObject* driver = driver_.get();
    driven_.reset();
    driver_.reset();
    if (vehicle) {
        // Zero inputs with the handbrake on, so the last driving input does not linger in the
        // empty vehicle.
        vehicle->SetControls(0, 0, 0, true);
        vehicle->SetStatus(VehicleStatus::Empty);
    }
    if (driver) {
        // With no door point the driver's transform is left alone, and it reappears wherever that
        // stands.
        if (vehicle && vehicle->doorPoint) {
            Transform& door = vehicle->doorPoint->transform();
            driver->transform().SetPosition(door.position());
            driver->transform().SetRotation(door.rotation());
        }
        driver->SetActive(true);
    }
    for (VehicleCamera* camera : world_.FindObjectsOfType<VehicleCamera>()) camera->SetEnabled(false);
}

void VehicleKit::RequestExit() {
    // A hook that runs instead of Leave must clear the driven vehicle itself, or driven() goes on
    // returning it.
    if (exit) exit();
    else Leave();
}

GameObject* VehicleKit::driver() const { return driver_.get(); }

Vehicle* VehicleKit::driven() const { return driven_.get(); }

TrafficManager* VehicleKit::trafficManager() const { return manager_.get(); }

// Leaves driver_, the vehicle's status and the cameras untouched, so a later Leave brings back a
// driver only if Enter recorded one.
void VehicleKit::SetDriven(Vehicle* vehicle) { driven_ = vehicle; }

void VehicleKit::SetTrafficManager(TrafficManager* manager) { manager_ = manager; }

}  // namespace sr
