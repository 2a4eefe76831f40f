/*
 * Chooses each frame between two interface objects, or neither when disabled, from the zoom state
 * of the camera beside it.
 */
#include "kits/shooter/Crosshair.h"

#include "kits/shooter/ThirdPersonCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void Crosshair::Reflect(TypeBuilder<Crosshair>& t) {
    t.field("image", &Crosshair::image).field("scope", &Crosshair::scope);
}

void Crosshair::Show(bool crosshair, bool scoped) {
    // Switches an object only on a change, since this runs each frame.
    if (GameObject* o = image.get(); o && o->activeSelf() != crosshair) o->SetActive(crosshair);
    if (GameObject* o = scope.get(); o && o->activeSelf() != scoped) o->SetActive(scoped);
}

void Crosshair::OnEnable() { LateUpdate(); }

void Crosshair::OnDisable() { Show(false, false); }

void Crosshair::LateUpdate() {
    const auto* rig = GetComponent<ThirdPersonCamera>();
    // Without a scope picture the crosshair stays while zoomed.
    const bool zoomed = rig && rig->zoomed() && scope;
    Show(!zoomed, zoomed);
}

}  // namespace sr
