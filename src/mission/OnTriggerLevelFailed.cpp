/*
 * Reports a failure with this volume's message to the controller when an object carrying Tag
 * enters.
 */
#include "mission/OnTriggerLevelFailed.h"

#include "mission/PlayerVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace sr {

void OnTriggerLevelFailed::Reflect(TypeBuilder<OnTriggerLevelFailed>& t) {
    t.field("Tag", &OnTriggerLevelFailed::Tag).field("msg", &OnTriggerLevelFailed::msg);
}

void OnTriggerLevelFailed::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag(Tag)) return;
    // Nothing is remembered between entries: each matching one calls again, unlike
    // OnVehicleLevelFailed, which keeps a flag.
    if (PlayerVehicle* controller = PlayerVehicle::Instance()) controller->ActiveFailPanel(msg);
}

}  // namespace sr
