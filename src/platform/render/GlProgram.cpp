/*
 * Builds a GLSL program from a shared header and two stage sources, then sets its uniforms by
 * name. Construction compiles both stages, links them and throws with the driver's log on failure,
 * deleting the GL objects made so far. Afterwards a caller binds the program with Use and calls
 * Set, which finds each uniform's location through a cache. A flag shared by all programs records
 * that something was built, so that the compiler is released only after builds.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>

namespace sr {

namespace {

bool builtSinceRelease = false;

GLuint Compile(std::string_view name, GLenum stage, std::string_view header, std::string_view source) {
    GLuint shader = glCreateShader(stage);
    // GL joins the two strings in order, so a `#version` line belongs at the top of the header.
    // Explicit lengths are passed because a string_view need not end in a null character.
    const char* parts[] = {header.data(), source.data()};
    const GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error("the " + std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view name, std::string_view header, std::string_view vertex,
                     std::string_view fragment) {
    // Set before compiling, so that a build that fails also leads to a release of the compiler.
    builtSinceRelease = true;
    GLuint vs = Compile(name, GL_VERTEX_SHADER, header, vertex);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, header, fragment);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader has to be
        // deleted here.
        glDeleteShader(vs);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion; GL frees it once the program itself is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        glDeleteProgram(id_);
        throw std::runtime_error("the " + std::string(name) + " shaders do not link: " + log);
    }
}

void GlProgram::ReleaseCompilerAfterBuilds() {
    if (!builtSinceRelease) return;
    builtSinceRelease = false;
    // OpenGL ES 2 and later and OpenGL 4.1 have it; before 4.1 it comes with
    // the ES 2 compatibility extension.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility"))
        glReleaseShaderCompiler();
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    // A name the program does not use gives -1, which is cached like any other location; GL
    // silently ignores a set to -1, so shaders may lack a uniform the caller sets.
    if (it == locations_.end()) it = locations_.emplace(uniform, glGetUniformLocation(id_, uniform)).first;
    return it->second;
}

// The glUniform calls act on the program in use, so Use must come before this and the other
// overloads; otherwise the location is applied to a different program.
void GlProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void GlProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void GlProgram::Set(const char* u, vec2 v) { glUniform2f(Location(u), v.x, v.y); }
void GlProgram::Set(const char* u, vec3 v) { glUniform3f(Location(u), v.x, v.y, v.z); }
void GlProgram::Set(const char* u, glm::ivec2 v) { glUniform2i(Location(u), v.x, v.y); }
// No transpose is needed, as glm stores matrices by column just as GL reads them.
void GlProgram::Set(const char* u, const glm::mat3& v) { glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, const glm::mat4& v) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v)); }
void GlProgram::Set(const char* u, std::span<const float> v) {
    glUniform1fv(Location(u), static_cast<GLsizei>(v.size()), v.data());
}
void GlProgram::Set(const char* u, std::span<const vec2> v) {
    // front() needs an element, so the span must not be empty, here and in the overloads below.
    glUniform2fv(Location(u), static_cast<GLsizei>(v.size()), glm::value_ptr(v.front()));
}
void GlProgram::Set(const char* u, std::span<const vec3> v) {
    glUniform3fv(Location(u), static_cast<GLsizei>(v.size()), glm::value_ptr(v.front()));
}
void GlProgram::Set(const char* u, std::span<const vec4> v) {
    glUniform4fv(Location(u), static_cast<GLsizei>(v.size()), glm::value_ptr(v.front()));
}
void GlProgram::Set(const char* u, std::span<const glm::mat4> v) {
    glUniformMatrix4fv(Location(u), static_cast<GLsizei>(v.size()), GL_FALSE, glm::value_ptr(v.front()));
}

}  // namespace sr
