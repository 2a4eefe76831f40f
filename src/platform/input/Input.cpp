/*
 * Answers the static queries by fetching the current world's InputSystem on each call and reading
 * its state. The Down and Up queries pass along that system's frame number, because a button set
 * stores only when a button last changed. Without a current world they return false, zero or a
 * default value.
 */
#include "platform/input/Input.h"

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

#include <string>

namespace sr {

namespace {

const InputSystem* Current() {
    World* world = World::Current();
    return world ? &world->GetSystem<InputSystem>() : nullptr;
}

}  // namespace

bool Input::GetKey(std::string_view key) {
    const InputSystem* s = Current();
    return s && s->keys().Held(key);
}

bool Input::GetKeyDown(std::string_view key) {
    const InputSystem* s = Current();
    return s && s->keys().Down(key, s->frame());
}

bool Input::GetKeyUp(std::string_view key) {
    const InputSystem* s = Current();
    return s && s->keys().Up(key, s->frame());
}

float Input::GetAxis(std::string_view axis) {
    const InputSystem* s = Current();
    return s ? s->Axis(axis) : 0.0f;
}

bool Input::GetMouseButton(int button) {
    const InputSystem* s = Current();
    // Mouse buttons are stored under their number as text, so button 1 is looked up as "1"; a
    // number with no entry reads as not held.
    return s && s->mouseButtons().Held(std::to_string(button));
}

bool Input::GetMouseButtonDown(int button) {
    const InputSystem* s = Current();
    return s && s->mouseButtons().Down(std::to_string(button), s->frame());
}

bool Input::GetMouseButtonUp(int button) {
    const InputSystem* s = Current();
    return s && s->mouseButtons().Up(std::to_string(button), s->frame());
}

vec2 Input::mousePosition() {
    const InputSystem* s = Current();
    return s ? s->mousePosition() : vec2(0);
}

int Input::touchCount() {
    const InputSystem* s = Current();
    return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::GetTouch(int index) {
    const InputSystem* s = Current();
    // A bad index yields a default Touch, which looks like finger 0 in phase Began, so callers
    // should stay below touchCount().
    if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) return Touch{};
    return s->touches()[static_cast<std::size_t>(index)];
}

bool Input::GetButton(std::string_view button) {
    const InputSystem* s = Current();
    return s && s->gamepadButtons().Held(button);
}

bool Input::GetButtonDown(std::string_view button) {
    const InputSystem* s = Current();
    return s && s->gamepadButtons().Down(button, s->frame());
}

bool Input::GetButtonUp(std::string_view button) {
    const InputSystem* s = Current();
    return s && s->gamepadButtons().Up(button, s->frame());
}

}  // namespace sr
