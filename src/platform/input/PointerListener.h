#pragma once

#include "platform/core/Math.h"

namespace sr {

// One pointer (a finger, or the mouse's left button as finger 0) as a 3D
// object under it sees it.
struct PointerEvent {
    int pointerId = 0;
    vec2 position{0, 0};       // pixels, origin at the window's bottom-left
    vec2 delta{0, 0};          // movement since the previous frame, pixels
    vec2 pressPosition{0, 0};  // where the pointer went down
};

// Implemented by components (next to Behaviour or Component) that react to
// a pointer pressed on their object's collider. The press goes to the object
// the pointer ray hits, or to the nearest parent with a listener; drags and
// the release go to the same object even when the pointer has left it, so a
// model spun by dragging keeps turning until the finger lifts. Calls come at
// the start of the frame, before any Update, and only to components that are
// active and enabled.
class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    // Each frame the pointer moved while pressed on this object.
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
};

}  // namespace sr
