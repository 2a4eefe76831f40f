#pragma once

#include "platform/core/Math.h"

namespace sr {

// One pointer (a finger, or the mouse's left button) as an interface
// object sees it. Positions are screen pixels, origin at the bottom-left.
struct UiPointerEvent {
    int pointerId = 0;
    vec2 position{0, 0};
    vec2 delta{0, 0};          // since the previous event of this pointer
    vec2 pressPosition{0, 0};  // where it went down
};

// Implemented by interface components (next to Behaviour) that react to
// pointers: buttons, toggles, on-screen sticks. A press goes to the top-most
// raycast target under the pointer, or the nearest parent of it with a
// handler; the drag and the release go to that same object, wherever the
// pointer is by then. Only active and enabled components are called.
//
// A press that travels less than the event system's drag threshold is a
// tap: on release over the same object it is a click. One that travels the
// threshold or more becomes a drag and never clicks.
class UiPointerHandler {
public:
    virtual ~UiPointerHandler() = default;
    virtual void OnPointerDown(const UiPointerEvent&) {}
    virtual void OnPointerUp(const UiPointerEvent&) {}
    virtual void OnPointerClick(const UiPointerEvent&) {}
    virtual void OnBeginDrag(const UiPointerEvent&) {}
    virtual void OnDrag(const UiPointerEvent&) {}
    virtual void OnEndDrag(const UiPointerEvent&) {}
};

}  // namespace sr
