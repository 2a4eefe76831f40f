/*
 * Merges what the on-screen widgets report with keyboard, mouse and gamepad into one answer per
 * control. Widgets write through SetStick, AddLook, Press and Release; the game's queries combine
 * that stored state with Input when asked. One-frame events are stored with their frame number and
 * count only while it equals the current frame, so nothing has to be cleared afterwards. The stick
 * and held flags, by contrast, last until a widget changes them.
 */
#include "kits/touch/TouchControls.h"

#include "kits/touch/TouchControlsVisibility.h"
#include "kits/touch/TouchLookArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

struct Binding {
    std::string_view key;      // empty: none
    int mouse = -1;            // mouse button, -1: none
    std::string_view gamepad;  // empty: none
};

// GetIn and GetOut share the same inputs, so one press of E reads as both and the caller must
// choose between them. Weapon has no binding because WeaponPressed reads its number keys.
Binding BindingOf(TouchAction action) {
    switch (action) {
        case TouchAction::Fire: return {"", 0, "rightshoulder"};
        case TouchAction::Aim: return {"", 1, "leftshoulder"};
        case TouchAction::Reload: return {"R", -1, "x"};
        case TouchAction::Melee: return {"F", -1, "b"};
        case TouchAction::Zoom: return {"Z", -1, "y"};
        case TouchAction::Jump: return {"Space", -1, "a"};
        case TouchAction::Run: return {"Left Shift", -1, "leftstick"};
        case TouchAction::SwitchWeapon: return {"Tab", -1, "dpright"};
        case TouchAction::GetIn: return {"E", -1, "back"};
        case TouchAction::GetOut: return {"E", -1, "back"};
        case TouchAction::Weapon: return {};
    }
    return {};
}

constexpr std::string_view kWeaponKeys[] = {"1", "2", "3", "4", "5", "6", "7"};

}  // namespace

std::int64_t TouchControls::frame() const { return world_.time().frameCount; }

// The first drag of a frame restarts the sum and later ones add to it: (2, 0) then (1, 1) gives
// (3, 1). A non-finite delta is dropped, as it would spoil the whole sum.
void TouchControls::AddLook(vec2 delta) {
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return;
    if (lookFrame_ != frame()) look_ = vec2(0);
    look_ += delta;
    lookFrame_ = frame();
}

void TouchControls::Press(TouchAction action, int weapon) {
    held_[std::size_t(action)] = true;
    pressFrame_[std::size_t(action)] = frame();
    if (action == TouchAction::Weapon) {
        weaponPressed_ = weapon;
        weaponFrame_ = frame();
    }
}

void TouchControls::Release(TouchAction action) { held_[std::size_t(action)] = false; }

// Tested once, in the frame the left button goes down, and kept for the rest of that hold. A press
// begun off the controls therefore still counts after sliding onto a button.
bool TouchControls::MouseOnControls() const {
    if (mouseCheckedFrame_ != frame() && Input::GetMouseButtonDown(0)) {
        mouseCheckedFrame_ = frame();
        mouseOnControls_ = false;
        if (auto* ui = world_.FindSystem<UiSystem>())
            if (GameObject* hit = ui->Raycast(Input::mousePosition()))
                mouseOnControls_ = hit->GetComponentInParent<TouchLookArea>() == nullptr;
    }
    return mouseOnControls_;
}

bool TouchControls::KeyHeld(TouchAction action) const {
    const Binding b = BindingOf(action);
    if (!b.key.empty() && Input::GetKey(b.key)) return true;
    if (!b.gamepad.empty() && Input::GetButton(b.gamepad)) return true;
    if (b.mouse >= 0 && Input::GetMouseButton(b.mouse)) return b.mouse != 0 || !MouseOnControls();
    return false;
}

bool TouchControls::KeyDown(TouchAction action) const {
    const Binding b = BindingOf(action);
    if (!b.key.empty() && Input::GetKeyDown(b.key)) return true;
    if (!b.gamepad.empty() && Input::GetButtonDown(b.gamepad)) return true;
    if (b.mouse >= 0 && Input::GetMouseButtonDown(b.mouse)) return b.mouse != 0 || !MouseOnControls();
    return false;
}

// Stick and axes add up, so the sum is cut to unit length: (1, 1) becomes about (0.71, 0.71),
// while a half push stays half.
vec2 TouchControls::Move() const {
    vec2 v = stick_ + vec2(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    const float length = glm::length(v);
    return length > 1 ? v / length : v;
}

vec2 TouchControls::Look() const {
    vec2 v = lookFrame_ == frame() ? look_ : vec2(0);
    // Mouse X/Y also carry the first finger's drags and the mouse's every
    // movement; taken only while aiming with the right button, so pressing
    // an on-screen control never swings the camera.
    if (Input::GetMouseButton(1)) v += vec2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
    return v;
}

bool TouchControls::Held(TouchAction action) const { return held_[std::size_t(action)] || KeyHeld(action); }

// Release leaves pressFrame_ alone, so a tap that starts and ends within one frame is still seen.
bool TouchControls::Pressed(TouchAction action) const {
    return pressFrame_[std::size_t(action)] == frame() || KeyDown(action);
}

int TouchControls::WeaponPressed() const {
    if (weaponFrame_ == frame()) return weaponPressed_;
    for (int n = 1; n <= 7; ++n)
        if (Input::GetKeyDown(kWeaponKeys[n - 1])) return n;
    return 0;
}

// Dead references go first, so the loop can call through each one. Refresh must not add or remove
// visibilities, since that would change the vector during the loop.
void TouchControls::BeginFrame(World&) {
    std::erase_if(visibilities_, [](const Ref<TouchControlsVisibility>& v) { return !v; });
    for (const Ref<TouchControlsVisibility>& v : visibilities_) v->Refresh();
}

void TouchControls::AddVisibility(TouchControlsVisibility& visibility) { visibilities_.emplace_back(&visibility); }

void TouchControls::RemoveVisibility(const TouchControlsVisibility& visibility) {
    std::erase_if(visibilities_, [&](const Ref<TouchControlsVisibility>& v) { return v.get() == &visibility; });
}

}  // namespace sr
