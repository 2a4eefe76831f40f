/*
 * Uploads a mesh into GL buffers and draws many copies of it with one call. The constructor
 * interleaves the vertex data and records the whole attribute layout in a vertex array object, so
 * Draw only has to bind that object. Vertex and index data are uploaded once, while the instance
 * buffer gets its storage and contents on each non-empty Draw. Attribute locations 0 to 3 advance
 * per vertex and 4 to 8 per instance, and the shaders must use the same numbers.
 */
#include "platform/render/GpuMesh.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace sr {

namespace {

struct Vertex {
    vec3 position;
    vec3 normal;
    vec2 uv;
    vec4 color;
};

}  // namespace

GpuMesh::GpuMesh(const MeshData& mesh) : indexCount_(static_cast<int>(mesh.indices.size())) {
    std::vector<Vertex> vertices(mesh.vertexCount());
    // Positions and normals must cover each vertex. Missing uvs become zero and missing colours
    // white, so the layout is the same for all meshes.
    for (std::size_t i = 0; i < vertices.size(); ++i)
        vertices[i] = {mesh.positions[i], mesh.normals[i], mesh.uvs.empty() ? vec2(0) : mesh.uvs[i],
                       mesh.colors.empty() ? vec4(1) : mesh.colors[i]};
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    // Each attribute remembers the buffer bound to GL_ARRAY_BUFFER at this call, so the right
    // buffer must be bound before using it.
    auto attribute = [](GLuint location, int size, std::size_t stride, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
    attribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
    attribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
    attribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));

    glGenBuffers(1, &instances_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    // A mat4 attribute takes four vec4 locations, one per column: locations 4, 5, 6 and 7 at byte
    // offsets 0, 16, 32 and 48 within the model. Divisor 1 moves on once per instance instead of
    // per vertex.
    for (GLuint column = 0; column < 4; ++column) {
        attribute(4 + column, 4, sizeof(DrawInstance), offsetof(DrawInstance, model) + column * sizeof(vec4));
        glVertexAttribDivisor(4 + column, 1);
    }
    attribute(8, 4, sizeof(DrawInstance), offsetof(DrawInstance, color));
    glVertexAttribDivisor(8, 1);

    glGenBuffers(1, &indices_);
    // The index buffer binding is part of the vertex array object, so this must happen while it is
    // still bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteVertexArrays(1, &vao_);
    GLuint buffers[] = {vertices_, indices_, instances_};
    glDeleteBuffers(3, buffers);
}

std::size_t GpuMesh::Draw(const std::vector<DrawInstance>& instances) {
    if (instances.empty()) return 0;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instances_);
    const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(DrawInstance));
    // Orphan the old storage rather than wait for the draws still reading it.
    if (instances.size() > instanceCapacity_) instanceCapacity_ = instances.size() * 2;
    // Capacity counts instances and doubles on growth: 10 instances reserve 20, 15 later still
    // fit, and 21 reserve 42. The attributes refer to the buffer by name, so new storage needs no
    // new pointers.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(DrawInstance)), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
    // A mesh of 36 indices has 12 triangles, so 10 instances return 120.
    return static_cast<std::size_t>(indexCount_ / 3) * instances.size();
}

}  // namespace sr
