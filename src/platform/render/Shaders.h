#pragma once

#include <string>
#include <string_view>

namespace sr {

// The renderer's GLSL, written once for both OpenGL 3.3 core and OpenGL ES
// 3.0: each source goes behind Window::glslHeader().
//
// Attribute locations shared by the mesh shaders: 0 position, 1 normal, 2 uv,
// 3 vertex colour, 4-7 the instance's model matrix, 8 the instance's colour.
// Colours are lit in a linear space approximated as the square of sRGB,
// cheap enough for a software rasteriser.
struct Shaders {
    static const std::string_view kSceneVertex;
    static const std::string_view kSceneFragment;
    static const std::string_view kDepthVertex;
    static const std::string_view kDepthFragment;
    static const std::string_view kFullScreenVertex;
    static constexpr int kSkyColumns = 8;
    static constexpr int kSkyRows = 24;
    static const std::string_view kSkyVertex;
    static const std::string_view kSkyFragment;
    static const std::string_view kPostFragment;

    // Grade(vec3): the colour grade of the effects, put between the defines
    // and the fragment source of the scene and sky shaders.
    static const std::string_view kGrade;

    // The defines that pick one variant of the scene shaders: each material,
    // shadow filter and effects switch gets its own program, so no fragment
    // pays for the branches of another. `material` is a Material's number,
    // `shadowCascades` 0 (no shadows) to ShadowCascades::kMaxCascades,
    // `shadowTaps` 1 or 4 filtered reads per lookup.
    static std::string SceneDefines(int material, int shadowCascades, int shadowTaps, bool effects);
    static std::string SkyDefines(bool effects);
};

}  // namespace sr
