#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiPointerHandler.h"

namespace sr {

// The part of the screen where dragging looks around: every finger (or the
// mouse) dragging on it turns the view by its movement.
class TouchLookArea : public Behaviour, public UiPointerHandler {
public:
    static constexpr std::string_view kTypeName = "TouchLookArea";
    static void Reflect(TypeBuilder<TouchLookArea>& t);

    float sensitivity = 0.1f;  // look units per pixel dragged, as the mouse's axes

    void OnDrag(const UiPointerEvent& e) override;
};

}  // namespace sr
