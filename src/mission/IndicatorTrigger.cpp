/*
 * Runs its two lists on the player's first entry, then asks the world to remove the component.
 */
#include "mission/IndicatorTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

namespace sr {

void IndicatorTrigger::Reflect(TypeBuilder<IndicatorTrigger>& t) {
    t.field("objectToEnable", &IndicatorTrigger::objectToEnable)
        .field("objectToDisable", &IndicatorTrigger::objectToDisable);
}

void IndicatorTrigger::OnTriggerEnter(Collider& other) {
    if (fired_ || !other.gameObject().CompareTag("Player")) return;
    // Set before the lists run, so an entry caused by switching an object on finds the trigger
    // already spent.
    fired_ = true;
    for (const Ref<GameObject>& object : objectToEnable)
        if (object) object->SetActive(true);
    // Runs second, so an object in both lists ends up off; empty refs are skipped.
    for (const Ref<GameObject>& object : objectToDisable)
        if (object) object->SetActive(false);
    world().Destroy(this);
}

}  // namespace sr
