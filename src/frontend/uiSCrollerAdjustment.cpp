/*
 * Scales the event system's drag threshold to the screen's density, once on Awake if runOnAwake is
 * set, or whenever UpdatePixelDrag is called with a density.
 */
#include "frontend/uiSCrollerAdjustment.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace sr {

void uiSCrollerAdjustment::Reflect(TypeBuilder<uiSCrollerAdjustment>& t) {
    t.field("eventSystem", &uiSCrollerAdjustment::eventSystem)
        .field("referenceDPI", &uiSCrollerAdjustment::referenceDPI)
        .field("referencePixelDrag", &uiSCrollerAdjustment::referencePixelDrag)
        .field("runOnAwake", &uiSCrollerAdjustment::runOnAwake)
        .method("UpdatePixelDrag", &uiSCrollerAdjustment::UpdatePixelDrag);
}

void uiSCrollerAdjustment::Awake() {
    // With runOnAwake off the threshold stays as it is until something calls UpdatePixelDrag.
    if (runOnAwake) UpdatePixelDrag(world().GetSystem<UiSystem>().dpi());
}

void uiSCrollerAdjustment::UpdatePixelDrag(float screenDpi) {
    // Without an event system there is nothing to set, so it warns and leaves.
    if (!eventSystem) {
        Log::Warn("Trying to set pixel drag for adapting to screen dpi, but there is no event system assigned to the script");
        return;
    }
    // With the defaults, 250 dpi gives 8 x 2.5 = 20 pixels; 156.25 dpi gives 12.5, which the
    // rounding below takes to 12.
    float pixels = referencePixelDrag * (screenDpi / static_cast<float>(referenceDPI));
    // nearbyint rounds halves to the even neighbour in the default mode; a
    // reference density of 0 gives no finite answer and no threshold.
    eventSystem->SetPixelDragThreshold(std::isfinite(pixels) ? static_cast<int>(std::nearbyint(pixels)) : 0);
}

}  // namespace sr
