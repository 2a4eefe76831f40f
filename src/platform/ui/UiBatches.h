#pragma once

#include "platform/ui/UiGeometry.h"
#include "platform/ui/UiMesh.h"

#include <cstdint>
#include <vector>

namespace sr {

// The interface mesh cut into draw calls by shader. A software rasteriser
// runs every branch of a shader for every pixel, so one shader for all
// shapes makes a full-screen dim pay for glyph lookups and arc tests. Boxes
// and glyphs, nearly all of the interface's pixels, get a shader each; the
// rarer shapes and radial fills share the one that does everything. To keep
// the calls few, a quad joins an earlier batch of its shader when it
// overlaps nothing drawn after that batch, so the picture is the same as
// drawing the quads in their order.
class UiBatches {
public:
    // Which shader draws a quad: boxes' and glyphs' own (their UiShape
    // value), or the general one.
    static constexpr int kGeneral = 2;
    static constexpr int kProgramCount = 3;

    struct Batch {
        int program = 0;
        std::uint32_t firstIndex = 0;  // into indices()
        std::uint32_t indexCount = 0;
    };

    void Build(const UiMesh& mesh);

    static int ProgramOf(const UiVertex& corner);

    const std::vector<Batch>& batches() const { return batches_; }
    // The mesh's indices, batch after batch.
    const std::vector<std::uint32_t>& indices() const { return indices_; }

private:
    struct Group {
        int program = 0;
        Rect bounds;
        std::vector<std::uint32_t> quads;
    };

    std::vector<Group> groups_;
    std::vector<Batch> batches_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace sr
