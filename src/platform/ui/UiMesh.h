#pragma once

#include "platform/core/Math.h"
#include "platform/ui/UiGeometry.h"

#include <cstdint>
#include <vector>

namespace sr {

// What the interface shader draws in one quad. Every shape is a signed
// distance evaluated per pixel, so edges stay sharp at any screen size.
enum class UiShape {
    Box = 0,       // rounded box: shape = (half width, half height, corner radius, border width or 0); extra.yz = centre
    Glyph = 1,     // distance-field glyph: local = atlas uv, shape.x = the edge's threshold
    Ellipse = 2,   // disc or ring: shape = (radius, inner radius or 0, centre x, centre y)
    Segment = 3,   // capsule: shape = (a.x, a.y, b.x, b.y), extra.y = half thickness
    Triangle = 4,  // shape = (a.x, a.y, b.x, b.y), extra.yz = c
};

// One vertex of the interface batch. Positions are screen pixels with the
// origin at the bottom-left; `local` is where the vertex lies in its shape's
// own space (pixels relative to the image's centre, or the atlas uv of a
// glyph), interpolated across the quad.
struct UiVertex {
    vec2 position;
    vec2 local;
    vec4 color;   // straight alpha
    vec4 shape;
    vec4 extra;   // x: UiShape, y/z: per shape, w: radial fill (1: whole shape)
    vec4 mask;    // a round mask: centre x, y and radius in screen pixels; radius 0: none
};

// The whole interface of a frame as quads, in drawing order, built on the
// CPU (headless too) and drawn by the renderer in one call.
class UiMesh {
public:
    // A quad over `screen` whose corners map to `local`; parts outside
    // `clip` (if given) are cut away, with `local` cut to match. The quad is
    // then turned by the current turn, and shows only inside the current
    // mask.
    void AddQuad(const Rect& screen, const Rect& local, Color color, UiShape kind, vec4 shape, vec2 extraYZ,
                 float radialFill = 1, const Rect* clip = nullptr);
    void Clear();

    // The turn of the object being drawn (its rotation and its parents'),
    // applied to every quad added until the next call.
    void SetTurn(const Turn2& turn) { turn_ = turn; }
    const Turn2& turn() const { return turn_; }
    // Until ClearMask, quads show only inside this circle (screen pixels,
    // soft-edged over a pixel), and those wholly outside it are left out:
    // a round map's roads stop at its rim.
    void SetRoundMask(vec2 centre, float radius);
    void ClearMask() { mask_ = vec4(0); }

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Turn2 turn_;
    vec4 mask_{0};
};

}  // namespace sr
