/*
 * Publishes the scene's traffic manager through the world's VehicleKit: Awake stores it there,
 * Instance reads it back from the current kit, or gives null without one, and OnDestroy clears it.
 */
#include "kits/vehicle/TrafficManager.h"

#include "kits/vehicle/VehicleKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void TrafficManager::Reflect(TypeBuilder<TrafficManager>& t) {
    t.field("vehicleTemplates", &TrafficManager::vehicleTemplates)
        .field("pedestrianTemplates", &TrafficManager::pedestrianTemplates)
        .field("vehicleCount", &TrafficManager::vehicleCount)
        .field("pedestrianCount", &TrafficManager::pedestrianCount)
        .field("maxVehicles", &TrafficManager::maxVehicles)
        .field("maxPedestrians", &TrafficManager::maxPedestrians)
        .field("player", &TrafficManager::player);
}

TrafficManager* TrafficManager::Instance() {
    VehicleKit* kit = VehicleKit::Current();
    return kit ? kit->trafficManager() : nullptr;
}

void TrafficManager::Awake() {
    VehicleKit& kit = VehicleKit::Of(world());
    // The hook runs before the manager is stored, so the kit does not hold this one yet while the
    // hook runs.
    if (kit.trafficManagerCreated) kit.trafficManagerCreated(*this);
    kit.SetTrafficManager(this);
}

void TrafficManager::OnDestroy() {
    VehicleKit& kit = VehicleKit::Of(world());
    // Clears just its own entry: if another manager has since taken the slot, that one stays.
    if (kit.trafficManager() == this) kit.SetTrafficManager(nullptr);
}

}  // namespace sr
