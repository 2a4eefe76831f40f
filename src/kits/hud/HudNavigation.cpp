/*
 * Answers which player and camera the HUD works from: Instance() finds the component and the
 * accessors read its Refs.
 */
#include "kits/hud/HudNavigation.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace sr {

void HudNavigation::Reflect(TypeBuilder<HudNavigation>& t) {
    t.field("player", &HudNavigation::player)
        .field("camera", &HudNavigation::camera)
        .field("canvas", &HudNavigation::canvas)
        .field("edgeMargin", &HudNavigation::edgeMargin)
        .field("edgeInsetMin", &HudNavigation::edgeInsetMin)
        .field("edgeInsetMax", &HudNavigation::edgeInsetMax)
        .field("markerTemplate", &HudNavigation::markerTemplate)
        .field("markerParent", &HudNavigation::markerParent);
}

// Null clears the reference; Radar then centres on the camera.
void HudNavigation::SetPlayer(GameObject* reference) { player = reference; }

GameObject* HudNavigation::Player() const { return player.get(); }

// The fallback is looked up on each call and may be null, so callers check the result, as
// Radar::ViewOf() does.
Camera* HudNavigation::ActiveCamera() const { return camera ? camera.get() : Camera::main(); }

// Searches the world on each call and caches nothing.
HudNavigation* HudNavigation::Instance() {
    World* w = World::Current();
    return w ? w->FindObjectOfType<HudNavigation>() : nullptr;
}

}  // namespace sr
