#pragma once

#include "platform/core/Math.h"

#include <algorithm>

namespace sr {

// An axis-aligned rectangle, y up (the interface's space has its origin at
// the bottom-left, as the pointer positions do).
struct Rect {
    vec2 min{0, 0};
    vec2 max{0, 0};

    vec2 size() const { return max - min; }
    vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside on the left and bottom only, so two rectangles
    // that share an edge never both take one pointer.
    bool Contains(vec2 p) const { return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Scale then offset: the only transforms the interface uses (no rotation),
// so a rectangle stays axis-aligned all the way to the screen.
struct Affine2 {
    vec2 scale{1, 1};
    vec2 offset{0, 0};

    vec2 Apply(vec2 p) const { return p * scale + offset; }
    // Applying the result is applying `inner`, then this.
    Affine2 Then(const Affine2& inner) const { return {scale * inner.scale, inner.offset * scale + offset}; }
    Rect Apply(const Rect& r) const {
        vec2 a = Apply(r.min), b = Apply(r.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
};

// Where one interface object sits: its rectangle in its own units (those of
// its parent, before its own scale) and the map from those units to screen
// pixels, which carries every scale above it and its own.
struct UiLayout {
    Rect rect;
    Affine2 toScreen;

    Rect ScreenRect() const { return toScreen.Apply(rect); }
};

}  // namespace sr
