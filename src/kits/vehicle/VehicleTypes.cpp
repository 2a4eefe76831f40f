/*
 * Registers the vehicle kit's components with the type registry in a single call. The registry
 * must outlive only the call as far as this function is concerned, since it keeps no reference
 * itself. A component added to the kit needs its own line here.
 */
#include "kits/vehicle/VehicleTypes.h"

#include "kits/vehicle/DestroyWhenFar.h"
#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/TrafficVehicle.h"
#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/VehicleCamera.h"
#include "kits/vehicle/VehicleControls.h"
#include "kits/vehicle/VehicleEntry.h"
#include "kits/vehicle/WayNode.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterVehicleTypes(TypeRegistry& types) {
    types.Register<Vehicle>();
    types.Register<VehicleCamera>();
    types.Register<VehicleEntry>();
    types.Register<VehicleControls>();
    types.Register<TrafficManager>();
    types.Register<WayNode>();
    types.Register<TrafficVehicle>();
    types.Register<DestroyWhenFar>();
}

}  // namespace sr
