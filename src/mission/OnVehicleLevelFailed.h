#pragma once

#include "mission/VehicleTrigger.h"

#include <string>

namespace sr {

// A place the player must not drive into (a police checkpoint): the vehicle
// that counts (VehicleTrigger) reaching the volume fails the mission with
// `msg`.
class OnVehicleLevelFailed : public VehicleTrigger {
public:
    static constexpr std::string_view kTypeName = "OnVehicleLevelFailed";
    static void Reflect(TypeBuilder<OnVehicleLevelFailed>& t);

    std::string msg;  // the reason on the failed panel

protected:
    void Arrived(GameObject& vehicleRoot) override;

private:
    bool fired_ = false;  // the vehicle stays inside for many steps; one failure is the result
};

}  // namespace sr
