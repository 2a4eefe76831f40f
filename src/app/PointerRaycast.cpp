/*
 * Builds a ray from the main camera through a screen point and returns the object that owns the
 * collider the physics query reports.
 */
#include "app/PointerRaycast.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace sr {

GameObject* ObjectUnderPointer(vec2 screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Ray ray = camera->ScreenPointToRay(screenPoint);
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, camera->farClipPlane)) return nullptr;
    return &hit.collider->gameObject();
}

}  // namespace sr
