/*
 * Turns the finger's place on the stick into a movement vector for TouchControls and moves the
 * knob to match. One pointer owns the stick from press to release, and both release and disabling
 * return it to zero.
 */
#include "kits/touch/TouchStick.h"

#include "kits/touch/TouchControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"

namespace sr {

void TouchStick::Reflect(TypeBuilder<TouchStick>& t) { t.field("knob", &TouchStick::knob).state("value", &TouchStick::value_); }

void TouchStick::OnPointerDown(const UiPointerEvent& e) {
    if (pointer_ >= 0) return;
    pointer_ = e.pointerId;
    Follow(e.position);
}

void TouchStick::OnDrag(const UiPointerEvent& e) {
    if (e.pointerId == pointer_) Follow(e.position);
}

void TouchStick::OnPointerUp(const UiPointerEvent& e) {
    if (e.pointerId != pointer_) return;
    pointer_ = -1;
    Set(vec2(0));
}

void TouchStick::OnDisable() {
    // Without this the last tilt would stay in TouchControls and keep the character moving.
    pointer_ = -1;
    Set(vec2(0));
}

void TouchStick::Follow(vec2 screenPoint) {
    const auto rect = RectTransform::ScreenRectOf(gameObject());
    if (!rect || rect->size().x <= 0) return;
    // Half the width is the radius on both axes: on a stick 200 wide, a point 50 right of centre
    // gives 0.5. Points outside the circle keep their direction at length 1.
    vec2 v = (screenPoint - rect->center()) / (rect->size().x * 0.5f);
    if (const float length = glm::length(v); length > 1) v /= length;
    Set(v);
}

void TouchStick::Set(vec2 value) {
    value_ = value;
    world().GetSystem<TouchControls>().SetStick(value);
    // The knob moves in the stick's own layout size, not screen pixels: with a sizeDelta of 160, a
    // value of 0.5 shifts it by 40.
    if (GameObject* k = knob.get())
        if (auto* own = GetComponent<RectTransform>())
            if (auto* kr = k->GetComponent<RectTransform>()) kr->anchoredPosition = value * own->sizeDelta * 0.5f;
}

}  // namespace sr
