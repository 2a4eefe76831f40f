#pragma once

#include "mission/VehicleTrigger.h"

#include <vector>

namespace sr {

// A mission's next step when a vehicle gets there ("drive the van to the
// station"): the vehicle that counts (VehicleTrigger) reaching the volume
// switches the listed objects on, then the others off, once, and the
// component removes itself.
class VehicleArrivalTrigger : public VehicleTrigger {
public:
    static constexpr std::string_view kTypeName = "VehicleArrivalTrigger";
    static void Reflect(TypeBuilder<VehicleArrivalTrigger>& t);

    std::vector<Ref<GameObject>> objectToEnable;
    std::vector<Ref<GameObject>> objectToDisable;

protected:
    void Arrived(GameObject& vehicleRoot) override;

private:
    bool fired_ = false;  // removal waits for the frame's end; the vehicle's other colliders change nothing before
};

}  // namespace sr
