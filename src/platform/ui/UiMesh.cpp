#include "platform/ui/UiMesh.h"

namespace sr {

void UiMesh::AddQuad(const Rect& screen, const Rect& local, Color color, UiShape kind, vec4 shape, vec2 extraYZ,
                     float radialFill, const Rect* clip) {
    Rect s = screen;
    Rect l = local;
    if (clip) {
        vec2 size = screen.size();
        if (size.x <= 0 || size.y <= 0) return;
        vec2 lmin = glm::max(screen.min, clip->min);
        vec2 lmax = glm::min(screen.max, clip->max);
        if (lmin.x >= lmax.x || lmin.y >= lmax.y) return;
        // The local coordinates follow the cut linearly.
        vec2 t0 = (lmin - screen.min) / size, t1 = (lmax - screen.min) / size;
        s = {lmin, lmax};
        l = {local.min + (local.max - local.min) * t0, local.min + (local.max - local.min) * t1};
    }
    if (s.max.x <= s.min.x || s.max.y <= s.min.y || color.a <= 0) return;
    auto base = static_cast<std::uint32_t>(vertices_.size());
    vec4 c{color.r, color.g, color.b, color.a};
    vec4 extra{static_cast<float>(kind), extraYZ.x, extraYZ.y, radialFill};
    vertices_.push_back({{s.min.x, s.min.y}, {l.min.x, l.min.y}, c, shape, extra});
    vertices_.push_back({{s.max.x, s.min.y}, {l.max.x, l.min.y}, c, shape, extra});
    vertices_.push_back({{s.max.x, s.max.y}, {l.max.x, l.max.y}, c, shape, extra});
    vertices_.push_back({{s.min.x, s.max.y}, {l.min.x, l.max.y}, c, shape, extra});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
}

void UiMesh::Clear() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace sr
