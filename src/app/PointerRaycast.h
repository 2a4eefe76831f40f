#pragma once

#include "platform/core/Math.h"

namespace sr {

class GameObject;

// The input module's raycaster for 3D pointer presses: the object whose
// collider the main camera's ray through `screenPoint` (pixels from the
// bottom-left) meets first, within the camera's far clip; nullptr without a
// camera or a hit.
GameObject* ObjectUnderPointer(vec2 screenPoint);

}  // namespace sr
