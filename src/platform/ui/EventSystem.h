#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <map>
#include <string_view>

namespace sr {

class GameObject;

// Routes pointers to the interface: a press goes to the top-most raycast
// target under it (drawing order is hierarchy order, so the last one drawn),
// then to the nearest object at or above it with a UiPointerHandler; see
// UiPointerHandler for taps, clicks and drags. The first enabled event
// system of the world takes the frame's pointers.
//
// The drag threshold is a plain number of pixels; a scene that wants it to
// follow the screen's density sets it from a helper at load.
class EventSystem : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "EventSystem";
    static void Reflect(TypeBuilder<EventSystem>& t);
    static constexpr int kDefaultPixelDrag = 10;

    // Pixels a press must travel to become a drag.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Pointer events, screen pixels with the origin at the bottom-left. The
    // input feed calls these each frame; tests may call them directly.
    void PointerDown(int pointerId, vec2 position);
    void PointerMove(int pointerId, vec2 position);
    void PointerUp(int pointerId, vec2 position);
    // The pointer went away without a release (a cancelled touch): no click.
    void PointerCancel(int pointerId);

    // The object of the top-most raycast target at a screen point, or nullptr.
    GameObject* RaycastTarget(vec2 position) const;
    // The object that took a pointer's press (a handler), or nullptr.
    GameObject* PressedObject(int pointerId) const;
    bool IsDragging(int pointerId) const;
    // True while the pointer is pressed on the interface.
    bool IsPointerOverGameObject(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Press {
        Ref<GameObject> target;  // the handler object, empty when the press hit nothing that handles it
        vec2 pressPosition{0, 0};
        vec2 position{0, 0};
        bool dragging = false;
        bool onInterface = false;
    };
    static GameObject* HandlerObject(GameObject* hit);

    int pixelDragThreshold_ = kDefaultPixelDrag;
    std::map<int, Press> presses_;
};

}  // namespace sr
