/*
 * Fails the mission on the first arrival that VehicleTrigger reports and ignores the rest.
 */
#include "mission/OnVehicleLevelFailed.h"

#include "mission/PlayerVehicle.h"
#include "platform/core/TypeBuilder.h"

namespace sr {

void OnVehicleLevelFailed::Reflect(TypeBuilder<OnVehicleLevelFailed>& t) {
    t.base<VehicleTrigger>().field("msg", &OnVehicleLevelFailed::msg);
}

void OnVehicleLevelFailed::Arrived(GameObject&) {
    if (fired_) return;
    // Set before the controller is looked up, so an arrival without one uses up the trigger too.
    fired_ = true;
    if (PlayerVehicle* controller = PlayerVehicle::Instance()) controller->ActiveFailPanel(msg);
}

}  // namespace sr
