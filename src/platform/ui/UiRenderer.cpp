/*
 * Draws the interface over the current framebuffer once per DrawOverlay call. The UI system and
 * the developer overlay fill a mesh on the CPU, UiBatches regroups its indices by shader, and both
 * go into streaming buffers for one draw call per batch. GL objects are made on the first frame
 * that has something to draw, so a GL context must be current from then on and in the destructor.
 * The atlas texture is refreshed after the mesh is built and before anything is drawn.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/render/GlProgram.h"
#include "platform/ui/DevOverlay.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/UiShaders.h"
#include "platform/ui/UiSystem.h"

#include <epoxy/gl.h>

#include <array>
#include <chrono>
#include <cstddef>
#include <string>

namespace sr {

namespace {

// GLSL wants the version directive ahead of all other code, so these headers start each source; ES
// fragment shaders also have no default float precision.
constexpr std::string_view kCoreHeader = "#version 330 core\n";
constexpr std::string_view kEsHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

// A triangle whose corners are one vertex: it covers no pixel, but drawing
// it makes the driver build a program's code for the interface's state.
constexpr std::array<std::uint32_t, 3> kNoArea{0, 0, 0};

// What a frame gives to drawing glyphs ahead of the texts that will use them.
constexpr auto kGlyphBudget = std::chrono::microseconds(700);

// Records the buffer bound to GL_ARRAY_BUFFER at this moment, with `offset` as a byte position in
// it, so the vertex array and buffer must be bound first.
void Attribute(unsigned index, int count, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
}

}  // namespace

UiRenderer::UiRenderer(UiSystem& ui) : ui_(ui) {}

UiRenderer::~UiRenderer() {
    // The first program doubles as the mark that MakeGlObjects ran; without it there is nothing to
    // delete and no GL call is made.
    if (!programs_[0]) return;
    glDeleteTextures(1, &atlas_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::MakeGlObjects() {
    // The same context as the renderer's: desktop core or ES, told by epoxy.
    const std::string_view header = epoxy_is_desktop_gl() ? kCoreHeader : kEsHeader;
    // Named apart, so that a build error says which of them failed.
    constexpr std::array<const char*, UiBatches::kProgramCount> kNames{"interface boxes", "interface glyphs",
                                                                       "interface"};
    for (int program = 0; program < UiBatches::kProgramCount; ++program) {
        std::string source(header);
        // The specialised programs get their UiShape value, 0 or 1, as UI_SHAPE; the general one
        // is built with it undefined.
        if (program != UiBatches::kGeneral) source.append("#define UI_SHAPE ").append(std::to_string(program)).append("\n");
        programs_[program] = std::make_unique<GlProgram>(kNames[program], source, UiShaders::kVertex, UiShaders::kFragment);
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array remembers this binding, so DrawOverlay rebinds only the vertex buffer by
    // hand.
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
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Allocates storage only; the pixels arrive through UploadAtlas.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kSize, FontAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
}

void UiRenderer::UploadAtlas() {
    FontAtlas& atlas = ui_.fonts().atlas();
    if (!atlas.dirty()) return;
    glBindTexture(GL_TEXTURE_2D, atlas_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const FontAtlas::Rows rows = atlas.dirtyRows();
    // Whole rows are sent, with `end` exclusive: rows 10 to 14 send four rows, read from byte 10 *
    // kSize of the one-byte pixels.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.first, FontAtlas::kSize, rows.end - rows.first, GL_RED,
                    GL_UNSIGNED_BYTE, atlas.pixels().data() + static_cast<std::size_t>(rows.first) * FontAtlas::kSize);
    atlas.MarkUploaded();
}

void UiRenderer::DrawOverlay(int width, int height) {
    ui_.fonts().PrepareGlyphs(kGlyphBudget);
    mesh_.Clear();
    ui_.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
    ui_.BuildMesh(mesh_);
    // The overlay is itself part of this mesh, so it can only show the previous frame's counts.
    // They are reset afterwards, which leaves zeros if the frame turns out empty.
    ui_.devOverlay().AddTo(mesh_, ui_, drawCalls_, triangles_);
    drawCalls_ = 0;
    triangles_ = 0;
    if (mesh_.indices().empty()) return;
    if (!programs_[0]) MakeGlObjects();
    UploadAtlas();
    batches_.Build(mesh_);

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    std::size_t vertexBytes = mesh_.vertices().size() * sizeof(UiVertex);
    if (vertexBytes > vertexCapacity_) {
        // Doubling keeps reallocation rare: a need of 1000 bytes reserves 2000, and later frames
        // up to 2000 reuse them.
        vertexCapacity_ = vertexBytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), mesh_.vertices().data());
    const std::vector<std::uint32_t>& indices = batches_.indices();
    std::size_t indexBytes = indices.size() * sizeof(std::uint32_t);
    // Room for the warm-up triangle's 12 bytes is kept behind the real indices: 600 bytes of
    // indices need 612.
    if (indexBytes + sizeof(kNoArea) > indexCapacity_) {
        indexCapacity_ = (indexBytes + sizeof(kNoArea)) * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices.data());

    // Batch order alone decides what covers what, so depth left by earlier drawing must not reject
    // quads.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha takes a source factor of one so that coverage adds up: 0.5 over 0.5 gives 0.75, where
    // the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_);
    // Each program's uniforms once a frame; the batches then only switch.
    const vec2 screen(static_cast<float>(width), static_cast<float>(height));
    for (const std::unique_ptr<GlProgram>& program : programs_) {
        program->Use();
        program->Set("uScreen", screen);
        program->Set("uAtlas", 0);
    }
    int current = UiBatches::kProgramCount - 1;  // the loop left the last one in use
    const auto draw = [&](int program, std::size_t firstIndex, std::size_t count) {
        if (program != current) {
            programs_[program]->Use();
            current = program;
        }
        // With an element buffer bound, the pointer argument is a byte offset: first index 6
        // becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstIndex * sizeof(std::uint32_t)));
    };
    if (!warmed_) {
        // A software driver builds a program's code on its first draw, which
        // takes tens of milliseconds: all of them now, in the first frame,
        // rather than a hitch whenever a shape first appears.
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(indexBytes), sizeof(kNoArea), kNoArea.data());
        // Runs after blending and the other state are set, so the code is built for the state real
        // batches use. Vertex 0 exists because an empty mesh has already returned.
        for (int program = 0; program < UiBatches::kProgramCount; ++program)
            draw(program, indices.size(), kNoArea.size());
        warmed_ = true;
    }
    for (const UiBatches::Batch& batch : batches_.batches()) draw(batch.program, batch.firstIndex, batch.indexCount);
    // Warm-up draws are left out of the counts.
    drawCalls_ = static_cast<int>(batches_.batches().size());
    triangles_ = indices.size() / 3;

    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    // Unbinding keeps later element buffer binds elsewhere from changing this vertex array.
    glBindVertexArray(0);
}

}  // namespace sr
