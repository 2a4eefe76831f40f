#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiPointerHandler.h"

namespace sr {

class GameObject;

// An on-screen move stick: a press anywhere on its rectangle (an Image that
// takes presses) and a drag push the stick from the rectangle's centre, up
// to half its width for full speed. The knob object follows the finger.
class TouchStick : public Behaviour, public UiPointerHandler {
public:
    static constexpr std::string_view kTypeName = "TouchStick";
    static void Reflect(TypeBuilder<TouchStick>& t);

    Ref<GameObject> knob;  // optional: moved with the stick, in reference units

    vec2 value() const { return value_; }

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnDrag(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnDisable() override;

private:
    void Follow(vec2 screenPoint);
    void Set(vec2 value);

    vec2 value_{0};
    int pointer_ = -1;
};

}  // namespace sr
