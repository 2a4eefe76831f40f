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

// Scale then offset: how a rectangle is laid out on the screen, so it stays
// axis-aligned; a turned object adds a Turn2 after it.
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

// A counter-clockwise turn about the origin, then a shift, in screen pixels:
// what a rotated interface object (and everything below it) gets after its
// axis-aligned layout. Shapes are drawn in their own frame and turned whole.
struct Turn2 {
    vec2 axis{1, 0};  // (cos, sin) of the angle
    vec2 offset{0, 0};

    // The turn by the angle whose (cos, sin) is `axis`, about `pivot`.
    static Turn2 About(vec2 pivot, vec2 axis) { return {axis, pivot - Rotate(axis, pivot)}; }

    bool identity() const { return axis == vec2(1, 0) && offset == vec2(0, 0); }
    vec2 Apply(vec2 p) const { return Rotate(axis, p) + offset; }
    // The point that Apply takes to `q`.
    vec2 Unapply(vec2 q) const { return Rotate({axis.x, -axis.y}, q - offset); }
    // Applying the result is applying `inner`, then this.
    Turn2 Then(const Turn2& inner) const { return {Rotate(axis, inner.axis), Rotate(axis, inner.offset) + offset}; }

    static vec2 Rotate(vec2 axis, vec2 p) { return {p.x * axis.x - p.y * axis.y, p.x * axis.y + p.y * axis.x}; }
};

// Where one interface object sits: its rectangle in its own units (those of
// its parent, before its own scale), the map from those units to screen
// pixels, which carries every scale above it and its own, and the turn that
// the rotations above it and its own add after that map.
struct UiLayout {
    Rect rect;
    Affine2 toScreen;
    Turn2 turn;

    // The rectangle on the screen before the turn: the object's own frame.
    Rect ScreenRect() const { return toScreen.Apply(rect); }
    // Whether a screen point falls on the object as drawn, turn included.
    bool Contains(vec2 screenPoint) const { return ScreenRect().Contains(turn.Unapply(screenPoint)); }
    // The screen-aligned box round the object as drawn.
    Rect TurnedBounds() const {
        Rect r = ScreenRect();
        if (turn.identity()) return r;
        Rect out{vec2(1e30f), vec2(-1e30f)};
        for (vec2 corner : {r.min, r.max, vec2(r.min.x, r.max.y), vec2(r.max.x, r.min.y)}) {
            vec2 p = turn.Apply(corner);
            out.min = glm::min(out.min, p);
            out.max = glm::max(out.max, p);
        }
        return out;
    }
};

}  // namespace sr
