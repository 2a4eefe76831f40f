#pragma once

#include <string_view>

namespace sr {

// The interface's GLSL, for OpenGL 3.3 core and OpenGL ES 3.0 alike (each
// goes behind the context's version line). Attributes: 0 position, 1 local,
// 2 colour, 3 shape, 4 extra; see UiVertex.
struct UiShaders {
    static const std::string_view kVertex;
    static const std::string_view kFragment;
};

}  // namespace sr
