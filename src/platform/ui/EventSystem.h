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
// The drag threshold follows the screen's density, so a tap is as far
// from a drag on a phone as on a monitor: referencePixelDrag pixels at
// 160 dpi, scaled by dpi / 160 and rounded half to even.
class EventSystem : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "EventSystem";
    static void Reflect(TypeBuilder<EventSystem>& t);
    static constexpr float kReferenceDpi = 160;

    float referencePixelDrag = 10;

    // Pixels a press must travel to become a drag, on this screen.
    int pixelDragThreshold() const { return pixelDragThreshold_; }
    // Code may set the threshold itself; it stands until the density changes.
    void SetPixelDragThreshold(int pixels) { pixelDragThreshold_ = pixels < 0 ? 0 : pixels; }
    // Sets the threshold for a screen of `dpi`.
    void UpdatePixelDrag(float dpi);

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

    int pixelDragThreshold_ = 10;
    std::map<int, Press> presses_;
};

}  // namespace sr
