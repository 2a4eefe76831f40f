/*
 * Rebuilds the interface mesh on the CPU for each DrawOverlay, streams it into two growing buffers
 * and draws it with one call. GL objects wait until there is something to draw, and the glyph
 * atlas is sent again only when it is dirty. The attribute setup here, UiVertex and the vertex
 * shader's locations describe the same layout and have to change together.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/render/GlProgram.h"
#include "platform/ui/DevOverlay.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiShaders.h"
#include "platform/ui/UiSystem.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace sr {

namespace {

constexpr std::string_view kCoreHeader = "#version 330 core\n";
constexpr std::string_view kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// Reads from the buffer bound to GL_ARRAY_BUFFER at the time of the call, so `offset` is a byte
// offset into it passed as a pointer.
void Attribute(unsigned index, int count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

UiRenderer::UiRenderer(UiSystem& ui) : ui_(ui) {}

UiRenderer::~UiRenderer() {
    // The program is made first in MakeGlObjects; without it there are no GL names to free, and no
    // GL call is made.
    if (!program_) return;
    glDeleteTextures(1, &atlas_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::MakeGlObjects() {
    // The same context as the renderer's: desktop core or ES, told by epoxy.
    program_ = std::make_unique<GlProgram>("interface", epoxy_is_desktop_gl() ? kCoreHeader : kEsHeader,
                                           UiShaders::kVertex, UiShaders::kFragment);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // Bound before the index buffer, since the vertex array records that binding along with the
    // attributes.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    Attribute(0, 2, offsetof(UiVertex, position));
    Attribute(1, 2, offsetof(UiVertex, local));
    Attribute(2, 4, offsetof(UiVertex, color));
    Attribute(3, 4, offsetof(UiVertex, shape));
    Attribute(4, 4, offsetof(UiVertex, extra));
    Attribute(5, 4, offsetof(UiVertex, mask));
    glBindVertexArray(0);

    glGenTextures(1, &atlas_);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows are one byte per pixel, without the padding to four bytes that GL assumes by default.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Only reserves the storage; UploadAtlas fills it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
}

void UiRenderer::UploadAtlas() {
    FontAtlas& atlas = ui_.fonts().atlas();
    if (!atlas.dirty()) return;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, FontAtlas::kSize, FontAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data());
    atlas.MarkUploaded();
}

void UiRenderer::DrawOverlay(int width, int height) {
    mesh_.Clear();
    // Set before BuildMesh, which lays the canvases out to the screen size.
    ui_.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    ui_.BuildMesh(mesh_);
    // The overlay gets the counts of the previous draw. They are cleared afterwards, so a frame
    // with an empty mesh reports zero.
    ui_.devOverlay().AddTo(mesh_, ui_, drawCalls_, triangles_);
    drawCalls_ = 0;
    triangles_ = 0;
    if (mesh_.indices().empty()) return;
    if (!program_) MakeGlObjects();
    // Comes after the mesh is built, because adding text looks glyphs up in the atlas and can
    // leave it dirty.
    UploadAtlas();

    glBindVertexArray(vao_);
    // The vertex array does not record this binding, and the uploads below need it.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    std::size_t vertexBytes = mesh_.vertices().size() * sizeof(UiVertex);
    if (vertexBytes > vertexCapacity_) {
        // Doubled so that a slowly growing interface does not reallocate every frame: 100 quads
        // are 400 vertices of 80 bytes, 32000 in all, and reserve 64000.
        vertexCapacity_ = vertexBytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), mesh_.vertices().data());
    std::size_t indexBytes = mesh_.indices().size() * sizeof(std::uint32_t);
    if (indexBytes > indexCapacity_) {
        indexCapacity_ = indexBytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), mesh_.indices().data());

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that it adds up as coverage: half-transparent over opaque gives
    // 0.5 + 1 * 0.5 = 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    program_->Set("uScreen", vec2(static_cast<float>(width), static_cast<float>(height)));
    program_->Set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // The null pointer means offset 0 in the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh_.indices().size()), GL_UNSIGNED_INT, nullptr);
    drawCalls_ = 1;
    triangles_ = mesh_.indices().size() / 3;

    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
}

}  // namespace sr
