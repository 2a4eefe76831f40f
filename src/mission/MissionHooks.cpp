#include "mission/MissionHooks.h"

#include "kits/vehicle/VehicleKit.h"
#include "mission/PlayerVehicle.h"
#include "platform/core/World.h"

namespace sr {

void MissionHooks::Install(World& world) {
    VehicleKit& vehicles = VehicleKit::Of(world);
    vehicles.entry = [](GameObject& vehicleRoot) {
        if (PlayerVehicle* controller = PlayerVehicle::Instance()) controller->GetInVehicle(&vehicleRoot);
    };
    vehicles.exit = [] {
        if (PlayerVehicle* controller = PlayerVehicle::Instance()) controller->GetOutFromVehicle(false);
    };
}

void MissionHooks::Remove(World& world) {
    VehicleKit& vehicles = VehicleKit::Of(world);
    vehicles.entry = nullptr;
    vehicles.exit = nullptr;
}

}  // namespace sr
