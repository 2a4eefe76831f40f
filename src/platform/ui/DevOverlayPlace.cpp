/*
 * Hands `topLeft` to the interface system's overlay on enabling and restores the overlay's default
 * on disabling; a value changed in between waits for the next enabling.
 */
#include "platform/ui/DevOverlayPlace.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/UiSystem.h"

namespace sr {

void DevOverlayPlace::Reflect(TypeBuilder<DevOverlayPlace>& t) { t.field("topLeft", &DevOverlayPlace::topLeft); }

void DevOverlayPlace::OnEnable() { world().GetSystem<UiSystem>().devOverlay().SetTopLeft(topLeft); }

void DevOverlayPlace::OnDisable() {
    world().GetSystem<UiSystem>().devOverlay().SetTopLeft(DevOverlay::kDefaultTopLeft);
}

}  // namespace sr
