#pragma once

#include "platform/core/Math.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sr {

// A linked GLSL program. Needs a current GL context for its whole life.
class GlProgram {
public:
    // Compiles `header` + each source; throws std::runtime_error with the
    // driver's log naming `name` when either stage or the link fails.
    GlProgram(std::string_view name, std::string_view header, std::string_view vertex, std::string_view fragment);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Lets the driver free its shader compiler when a program was built since
    // the last call: Mesa then drops its library of built-in GLSL functions
    // (6.5 MB on llvmpipe) and loads it again, in about 5 ms, for the next
    // build. Call it once a frame, after the frame's draws.
    static void ReleaseCompilerAfterBuilds();

    void Use() const;
    void Set(const char* uniform, int value);
    void Set(const char* uniform, float value);
    void Set(const char* uniform, vec2 value);
    void Set(const char* uniform, vec3 value);
    void Set(const char* uniform, glm::ivec2 value);
    void Set(const char* uniform, const glm::mat3& value);
    void Set(const char* uniform, const glm::mat4& value);
    // A uniform array from its first element on.
    void Set(const char* uniform, std::span<const float> values);
    void Set(const char* uniform, std::span<const vec2> values);
    void Set(const char* uniform, std::span<const vec3> values);
    void Set(const char* uniform, std::span<const vec4> values);
    void Set(const char* uniform, std::span<const glm::mat4> values);

private:
    int Location(const char* uniform);

    unsigned id_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace sr
