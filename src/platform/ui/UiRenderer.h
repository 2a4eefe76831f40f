#pragma once

#include "platform/render/OverlayPass.h"
#include "platform/ui/UiBatches.h"
#include "platform/ui/UiMesh.h"

#include <array>
#include <cstddef>
#include <memory>

namespace sr {

class GlProgram;
class UiSystem;

// Draws the interface over the 3D view: the whole frame's mesh (every
// canvas, then the developer overlay) in a few indexed calls, one batch of
// quads a shader (UiBatches), each shader evaluating its shape as a
// distance, and the glyph atlas as the only texture. GL objects are made on
// the first draw, with the renderer's context current, and freed with this
// pass.
class UiRenderer : public OverlayPass {
public:
    explicit UiRenderer(UiSystem& ui);
    ~UiRenderer() override;
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void DrawOverlay(int widthPixels, int heightPixels) override;

    // What the last frame's interface cost.
    int drawCalls() const { return drawCalls_; }
    std::size_t triangles() const { return triangles_; }

private:
    void MakeGlObjects();
    void UploadAtlas();

    UiSystem& ui_;
    UiMesh mesh_;
    UiBatches batches_;
    std::array<std::unique_ptr<GlProgram>, UiBatches::kProgramCount> programs_;
    unsigned vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0, atlas_ = 0;
    std::size_t vertexCapacity_ = 0, indexCapacity_ = 0;
    bool warmed_ = false;  // every program drawn once
    int drawCalls_ = 0;
    std::size_t triangles_ = 0;
};

}  // namespace sr
