/*
 * Applies two display settings once: no screen sleep on Awake, and the main camera's aspect on
 * Start, if there is one.
 */
#include "frontend/multiRez.h"

#include "platform/core/TypeRegistry.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"

namespace sr {

void multiRez::Reflect(TypeBuilder<multiRez>&) {}

void multiRez::Awake() { Display::SetNeverSleep(true); }

void multiRez::Start() {
    if (Camera* camera = Camera::main()) camera->aspect = kAspect;
}

}  // namespace sr
