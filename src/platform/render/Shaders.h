#pragma once

#include <string_view>

namespace sr {

// The renderer's GLSL, written once for both OpenGL 3.3 core and OpenGL ES
// 3.0: each source goes behind Window::glslHeader().
//
// Attribute locations shared by the mesh shaders: 0 position, 1 normal, 2 uv,
// 3 vertex colour, 4-7 the instance's model matrix, 8 the instance's colour.
struct Shaders {
    static const std::string_view kSceneVertex;
    static const std::string_view kSceneFragment;
    static const std::string_view kDepthVertex;
    static const std::string_view kDepthFragment;
    static const std::string_view kFullScreenVertex;
    static const std::string_view kSkyFragment;
    static const std::string_view kPostFragment;
};

}  // namespace sr
