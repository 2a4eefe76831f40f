/*
 * Turns anchors, pivot and offsets into rectangles and maps to the screen. LayoutOf climbs to the
 * root canvas, then applies ChildLayout once per object on the way back down. Nothing is cached
 * here, so each query repeats the whole walk.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"

namespace sr {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("pivot", &RectTransform::pivot)
        .field("sizeDelta", &RectTransform::sizeDelta)
        .field("anchoredPosition", &RectTransform::anchoredPosition);
}

// In a parent 200 wide, anchors 0.5 with sizeDelta 100 give 50 to 150; anchors 0 and 1 with
// sizeDelta -20 give 10 to 190. Here sizeDelta is the whole size in the first case and a
// correction to the parent's size in the second.
Rect RectTransform::RectIn(const Rect& parent) const {
    vec2 psize = parent.size();
    vec2 boxMin = parent.min + anchorMin * psize;
    vec2 boxMax = parent.min + anchorMax * psize;
    vec2 size = (boxMax - boxMin) + sizeDelta;
    vec2 pivotPoint = boxMin + (boxMax - boxMin) * pivot + anchoredPosition;
    vec2 min = pivotPoint - size * pivot;
    return {min, min + size};
}

UiLayout RectTransform::ChildLayout(const GameObject& object, const UiLayout& parent) {
    Rect rect = parent.rect;
    vec2 pivotPoint = rect.center();
    if (auto* rt = object.GetComponent<RectTransform>()) {
        rect = rt->RectIn(parent.rect);
        pivotPoint = rect.min + rect.size() * rt->pivot;
    }
    vec2 s{object.transform().localScale().x, object.transform().localScale().y};
    // Scale about the pivot: p -> pivot + (p - pivot) * s.
    Affine2 own{s, pivotPoint - pivotPoint * s};
    UiLayout layout{rect, parent.toScreen.Then(own), parent.turn};
    // A rotation about the view axis turns the object about its pivot; the
    // other axes have no meaning on a flat interface.
    const quat& q = object.transform().localRotation();
    if (q.z != 0) {
        // The turned x axis, flattened and normalised, is the cosine and sine of the turn. A tilt
        // that leaves it almost no length on the screen is skipped, which avoids dividing by zero.
        vec3 x = q * vec3(1, 0, 0);
        vec2 axis{x.x, x.y};
        float length = glm::length(axis);
        if (length > 1e-6f)
            layout.turn = parent.turn.Then(Turn2::About(parent.toScreen.Apply(pivotPoint), axis / length));
    }
    return layout;
}

std::optional<UiLayout> RectTransform::LayoutOf(const GameObject& object) {
    // A canvas that is not a root falls through and is laid out like any other object.
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return canvas->RootLayout();
    if (!object.parent()) return std::nullopt;
    std::optional<UiLayout> parent = LayoutOf(*object.parent());
    if (!parent) return std::nullopt;
    return ChildLayout(object, *parent);
}

std::optional<Rect> RectTransform::ScreenRectOf(const GameObject& object) {
    std::optional<UiLayout> layout = LayoutOf(object);
    if (!layout) return std::nullopt;
    return layout->TurnedBounds();
}

}  // namespace sr
