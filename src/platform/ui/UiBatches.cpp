/*
 * Turns the mesh's flat run of quads into per-shader runs of indices. Each quad is classed by its
 * first vertex, then put in an existing group or a new one. The groups are then written out in
 * order as batches. Only indices are reordered; they still point into the mesh's own vertices, so
 * both must come from the same mesh state.
 */
#include "platform/ui/UiBatches.h"

#include <algorithm>

namespace sr {

namespace {

Rect BoundsOf(const std::vector<UiVertex>& vertices, std::uint32_t quad) {
    const UiVertex* corner = &vertices[quad * 4];
    Rect r{corner[0].position, corner[0].position};
    for (int k = 1; k < 4; ++k) {
        r.min = glm::min(r.min, corner[k].position);
        r.max = glm::max(r.max, corner[k].position);
    }
    return r;
}

// Touching counts: a pixel on a shared edge must not change hands.
bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
}

Rect Union(const Rect& a, const Rect& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

}  // namespace

int UiBatches::ProgramOf(const UiVertex& corner) {
    // The shape travels as a float, so half is added before truncation: 0.9999 still reads as 1.
    const auto shape = static_cast<UiShape>(static_cast<int>(corner.extra.x + 0.5f));
    if (shape == UiShape::Glyph) return static_cast<int>(UiShape::Glyph);
    // A box with a radial fill below 1 falls through to the general program.
    if (shape == UiShape::Box && corner.extra.w >= 1) return static_cast<int>(UiShape::Box);
    return kGeneral;
}

void UiBatches::Build(const UiMesh& mesh) {
    // Groups are emptied but kept, so their vectors reuse memory; only the first `used` are live.
    for (Group& g : groups_) g.quads.clear();
    std::size_t used = 0;
    const std::vector<UiVertex>& vertices = mesh.vertices();
    const auto quads = static_cast<std::uint32_t>(mesh.quadCount());
    for (std::uint32_t quad = 0; quad < quads; ++quad) {
        const int program = ProgramOf(vertices[quad * 4]);
        const Rect bounds = BoundsOf(vertices, quad);
        // Walk back over the later groups while the quad can pass them.
        std::size_t target = used;
        // With groups box, glyph, a new box joins the first unless it touches the glyph group's
        // bounds; then it starts a third.
        for (std::size_t g = used; g-- > 0;) {
            if (groups_[g].program == program) {
                target = g;
                break;
            }
            if (Overlap(groups_[g].bounds, bounds)) break;
        }
        if (target == used) {
            if (used == groups_.size()) groups_.emplace_back();
            groups_[used].program = program;
            groups_[used].bounds = bounds;
            ++used;
        } else {
            groups_[target].bounds = Union(groups_[target].bounds, bounds);
        }
        groups_[target].quads.push_back(quad);
    }

    batches_.clear();
    indices_.clear();
    const std::vector<std::uint32_t>& source = mesh.indices();
    for (std::size_t g = 0; g < used; ++g) {
        Batch batch{groups_[g].program, static_cast<std::uint32_t>(indices_.size()), 0};
        for (std::uint32_t quad : groups_[g].quads) {
            // Relies on AddQuad appending exactly six indices per quad, in quad order: quad 2 owns
            // entries 12 to 17.
            auto from = source.begin() + quad * 6;
            indices_.insert(indices_.end(), from, from + 6);
        }
        batch.indexCount = static_cast<std::uint32_t>(indices_.size()) - batch.firstIndex;
        batches_.push_back(batch);
    }
}

}  // namespace sr
