#include "platform/ui/UiMesh.h"

#include <algorithm>

namespace sr {

namespace {

// The part of `screen` inside `clip`, with `local` cut to match; false when
// nothing is left.
bool Cut(Rect& screen, Rect& local, const Rect& clip) {
    vec2 size = screen.size();
    if (size.x <= 0 || size.y <= 0) return false;
    vec2 lmin = glm::max(screen.min, clip.min);
    vec2 lmax = glm::min(screen.max, clip.max);
    if (lmin.x >= lmax.x || lmin.y >= lmax.y) return false;
    // The local coordinates follow the cut linearly.
    vec2 t0 = (lmin - screen.min) / size, t1 = (lmax - screen.min) / size;
    local = {local.min + (local.max - local.min) * t0, local.min + (local.max - local.min) * t1};
    screen = {lmin, lmax};
    return true;
}

}  // namespace

void UiMesh::SetRoundMask(vec2 centre, float radius) { mask_ = {centre.x, centre.y, std::max(radius, 0.0f), 0}; }

void UiMesh::AddQuad(const Rect& screen, const Rect& local, Color color, UiShape kind, vec4 shape, vec2 extraYZ,
                     float radialFill, const Rect* clip) {
    Rect s = screen;
    Rect l = local;
    if (clip && !Cut(s, l, *clip)) return;
    const bool turned = !turn_.identity();
    // An unturned quad is cut to the mask's square, which leaves out what
    // lies wholly outside and saves drawing the corners.
    if (mask_.z > 0 && !turned) {
        Rect square{vec2(mask_.x, mask_.y) - vec2(mask_.z + 1), vec2(mask_.x, mask_.y) + vec2(mask_.z + 1)};
        if (!Cut(s, l, square)) return;
    }
    if (s.max.x <= s.min.x || s.max.y <= s.min.y || color.a <= 0) return;
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vec4 c{color.r, color.g, color.b, color.a};
    vec4 extra{static_cast<float>(kind), extraYZ.x, extraYZ.y, radialFill};
    vec2 corners[4] = {s.min, {s.max.x, s.min.y}, s.max, {s.min.x, s.max.y}};
    vec2 locals[4] = {l.min, {l.max.x, l.min.y}, l.max, {l.min.x, l.max.y}};
    for (int k = 0; k < 4; ++k)
        vertices_.push_back({turned ? turn_.Apply(corners[k]) : corners[k], locals[k], c, shape, extra, mask_});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
}

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
    turn_ = {};
    ClearMask();
}

}  // namespace sr
