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
    vec2 s{object.transform().localScale.x, object.transform().localScale.y};
    // Scale about the pivot: p -> pivot + (p - pivot) * s.
    Affine2 own{s, pivotPoint - pivotPoint * s};
    return {rect, parent.toScreen.Then(own)};
}

std::optional<UiLayout> RectTransform::LayoutOf(const GameObject& object) {
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) return canvas->RootLayout();
    if (!object.parent()) return std::nullopt;
    std::optional<UiLayout> parent = LayoutOf(*object.parent());
    if (!parent) return std::nullopt;
    return ChildLayout(object, *parent);
}

std::optional<Rect> RectTransform::ScreenRectOf(const GameObject& object) {
    std::optional<UiLayout> layout = LayoutOf(object);
    if (!layout) return std::nullopt;
    return layout->ScreenRect();
}

}  // namespace sr
