#pragma once

#include "platform/core/Math.h"

namespace sr {

// An offscreen framebuffer: the 3D view (colour and depth, drawn at the
// quality level's render scale) or the sun's shadow map (depth only, one
// layer per cascade of a texture array, read with depth comparison). Needs a
// current GL context for its whole life.
class RenderTarget {
public:
    enum class Kind { ColorDepth, ShadowDepth };

    // `layers` counts for a shadow map only.
    RenderTarget(Kind kind, glm::ivec2 size, int layers = 1);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes it (for a shadow map, that layer of it) the draw target, with
    // the viewport covering it.
    void Bind(int layer = 0) const;
    // The colour texture, or the depth texture array of a shadow map.
    unsigned texture() const { return texture_; }
    glm::ivec2 size() const { return size_; }
    int layers() const { return layers_; }
    Kind kind() const { return kind_; }

private:
    Kind kind_;
    glm::ivec2 size_;
    int layers_;
    unsigned framebuffer_ = 0, texture_ = 0, depth_ = 0;
};

}  // namespace sr
