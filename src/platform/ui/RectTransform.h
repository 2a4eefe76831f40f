#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiGeometry.h"

#include <optional>
#include <string_view>

namespace sr {

class GameObject;

// Where an interface object sits inside its parent's rectangle, as anchors
// and offsets (all in the canvas's reference units):
//   the anchor box runs from parent.min + anchorMin * parent.size to
//   parent.min + anchorMax * parent.size;
//   the rectangle's size is the anchor box's size plus sizeDelta;
//   its pivot point lies at the anchor box's pivot-relative point plus
//   anchoredPosition, and the rectangle is placed around it by `pivot`.
// The object's Transform.localScale (x, y) scales the rectangle and
// everything below it about the pivot, which is what a height-scale tween
// grows. Its rotation about z (counter-clockwise on the screen) turns it and
// everything below it about the pivot: an arrow that points somewhere, a
// map that turns with the view.
//
// An object under a canvas without a RectTransform fills its parent.
class RectTransform : public Component {
public:
    static constexpr std::string_view kTypeName = "RectTransform";
    static void Reflect(TypeBuilder<RectTransform>& t);

    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 pivot{0.5f, 0.5f};
    vec2 sizeDelta{100, 100};
    vec2 anchoredPosition{0, 0};

    // The rectangle inside a parent rectangle, before this object's scale.
    Rect RectIn(const Rect& parent) const;

    // Layout of `object` under `parent`'s layout: its rectangle and the map
    // to the screen including its own scale.
    static UiLayout ChildLayout(const GameObject& object, const UiLayout& parent);
    // Layout of an object on the current screen by walking up to its root
    // canvas; nullopt when no canvas is above it.
    static std::optional<UiLayout> LayoutOf(const GameObject& object);
    // The screen-aligned box it covers on the screen, in pixels (y up): its
    // rectangle, or the box round it when it is turned.
    static std::optional<Rect> ScreenRectOf(const GameObject& object);
};

}  // namespace sr
