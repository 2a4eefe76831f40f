/*
 * Answers the first counted arrival by switching the listed objects, then removes only this
 * component, not the object it sits on.
 */
#include "mission/VehicleArrivalTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace sr {

void VehicleArrivalTrigger::Reflect(TypeBuilder<VehicleArrivalTrigger>& t) {
    t.base<VehicleTrigger>()
        .field("objectToEnable", &VehicleArrivalTrigger::objectToEnable)
        .field("objectToDisable", &VehicleArrivalTrigger::objectToDisable);
}

void VehicleArrivalTrigger::Arrived(GameObject&) {
    if (fired_) return;
    fired_ = true;
    // Empty entries are skipped. An object in both lists ends up off, because the disabling loop
    // runs second.
    for (const Ref<GameObject>& object : objectToEnable)
        if (object) object->SetActive(true);
    for (const Ref<GameObject>& object : objectToDisable)
        if (object) object->SetActive(false);
    world().Destroy(this);
}

}  // namespace sr
