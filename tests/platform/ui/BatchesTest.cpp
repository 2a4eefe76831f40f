/*
 * Builds small meshes of boxes, glyphs and discs and checks how they are grouped into draw
 * batches. Quads with the same shader should share a batch even when others were added between
 * them, but a quad may not move ahead of an earlier one that it overlaps or touches. Draw flattens
 * the batches into a list of shaders and a list of quad numbers, which the tests compare with the
 * order of adding. The last test checks the same rules on 300 pseudo-random quads.
 */
#include "platform/ui/UiBatches.h"
#include "platform/ui/UiMesh.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace sr::test {
namespace {

constexpr Color kWhite{1, 1, 1, 1};

void AddBox(UiMesh& mesh, Rect screen, float radialFill = 1) {
    // The second rectangle holds the corners relative to the centre, and the vec4 starts with the
    // half size: a 100 x 40 box runs from (-50, -20) to (50, 20).
    mesh.AddQuad(screen, {screen.min - screen.center(), screen.max - screen.center()}, kWhite, UiShape::Box,
                 vec4(screen.size() * 0.5f, 0, 0), vec2(0), radialFill);
}

void AddGlyph(UiMesh& mesh, Rect screen) {
    mesh.AddQuad(screen, {{0, 0}, {0.1f, 0.1f}}, kWhite, UiShape::Glyph, vec4(0.5f, 0, 0, 0), vec2(0));
}

void AddDisc(UiMesh& mesh, Rect screen) {
    mesh.AddQuad(screen, {screen.min - screen.center(), screen.max - screen.center()}, kWhite, UiShape::Ellipse,
                 vec4(screen.size().x * 0.5f, 0, 0, 0), vec2(0));
}

struct Drawn {
    std::vector<int> programs;  // a batch's shader, batch by batch
    std::vector<int> order;     // the quads as they are drawn
};

Drawn Draw(const UiMesh& mesh) {
    UiBatches batches;
    batches.Build(mesh);
    Drawn drawn;
    for (const UiBatches::Batch& b : batches.batches()) {
        drawn.programs.push_back(b.program);
        // A quad has six indices and four vertices, so the first index of each group of six,
        // divided by 4, names the quad: vertices 8 to 11 belong to quad 2.
        for (std::uint32_t i = b.firstIndex; i < b.firstIndex + b.indexCount; i += 6)
            drawn.order.push_back(static_cast<int>(batches.indices()[i] / 4));
    }
    return drawn;
}

constexpr int kBox = static_cast<int>(UiShape::Box);
constexpr int kGlyph = static_cast<int>(UiShape::Glyph);

TEST(BatchesTest, SideBySideLabelsShareOneCallPerShader) {
    // Two buttons in a row, each a box with its label on it.
    UiMesh mesh;
    AddBox(mesh, {{0, 0}, {100, 40}});
    AddGlyph(mesh, {{10, 10}, {30, 30}});
    AddBox(mesh, {{120, 0}, {220, 40}});
    AddGlyph(mesh, {{130, 10}, {150, 30}});
    Drawn drawn = Draw(mesh);
    EXPECT_EQ(drawn.programs, (std::vector<int>{kBox, kGlyph}));
    // Box 2 starts at x = 120, clear of glyph 1, which ends at 30, so it can be drawn earlier,
    // together with box 0.
    EXPECT_EQ(drawn.order, (std::vector<int>{0, 2, 1, 3}));
}

TEST(BatchesTest, AQuadNeverPassesOneItCovers) {
    // A label on a panel, then a dim over both, then the card's label.
    UiMesh mesh;
    AddBox(mesh, {{0, 0}, {400, 300}});
    AddGlyph(mesh, {{10, 10}, {30, 30}});
    AddBox(mesh, {{0, 0}, {1280, 720}});
    AddGlyph(mesh, {{500, 500}, {520, 520}});
    Drawn drawn = Draw(mesh);
    // The dim covers glyph 1 and can't join the first box; the last glyph lies on the dim and
    // can't join the first glyph. Nothing merges, which leaves four batches.
    EXPECT_EQ(drawn.programs, (std::vector<int>{kBox, kGlyph, kBox, kGlyph}));
    EXPECT_EQ(drawn.order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(BatchesTest, QuadsSharingAnEdgeKeepTheirOrder) {
    UiMesh mesh;
    AddGlyph(mesh, {{0, 0}, {20, 20}});
    AddBox(mesh, {{20, 0}, {40, 20}});
    AddGlyph(mesh, {{40, 0}, {60, 20}});
    // Touching counts as overlapping. The two glyphs are apart, but joining them would carry quad
    // 2 past the box it meets at x = 40.
    EXPECT_EQ(Draw(mesh).order, (std::vector<int>{0, 1, 2}));
}

TEST(BatchesTest, ShapesFindTheirShader) {
    UiMesh mesh;
    AddBox(mesh, {{0, 0}, {10, 10}});
    AddBox(mesh, {{0, 20}, {10, 30}}, 0.5f);  // a radial fill
    AddGlyph(mesh, {{0, 40}, {10, 50}});
    AddDisc(mesh, {{0, 60}, {10, 70}});
    std::vector<int> programs;
    // A quad's first vertex is enough to choose its shader. A box with a partial radial fill goes
    // to the general one, as the disc does.
    for (std::size_t q = 0; q < mesh.quadCount(); ++q) programs.push_back(UiBatches::ProgramOf(mesh.vertices()[q * 4]));
    EXPECT_EQ(programs, (std::vector<int>{kBox, UiBatches::kGeneral, kGlyph, UiBatches::kGeneral}));
}

TEST(BatchesTest, ScatteredQuadsDrawEachOnceAndOverlapsInOrder) {
    // The fixed seed repeats the same number sequence, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(0, 600), size(2, 120);
    UiMesh mesh;
    std::vector<Rect> rects;
    for (int q = 0; q < 300; ++q) {
        vec2 min{at(random), at(random)};
        Rect r{min, min + vec2(size(random), size(random))};
        rects.push_back(r);
        switch (q % 3) {
            case 0: AddBox(mesh, r); break;
            case 1: AddGlyph(mesh, r); break;
            default: AddDisc(mesh, r); break;
        }
    }
    Drawn drawn = Draw(mesh);
    ASSERT_EQ(drawn.order.size(), rects.size());
    std::vector<int> position(rects.size(), -1);
    for (std::size_t i = 0; i < drawn.order.size(); ++i) {
        // With the equal sizes asserted above, the absence of duplicates means that each quad is
        // drawn exactly once.
        ASSERT_EQ(position[drawn.order[i]], -1) << "quad " << drawn.order[i] << " drawn twice";
        position[drawn.order[i]] = static_cast<int>(i);
    }
    int merged = 0;
    for (std::size_t a = 0; a < rects.size(); ++a)
        for (std::size_t b = a + 1; b < rects.size(); ++b) {
            // The comparisons include equality, in line with the rule that quads sharing an edge
            // keep their order.
            const bool overlap = rects[a].min.x <= rects[b].max.x && rects[b].min.x <= rects[a].max.x &&
                                 rects[a].min.y <= rects[b].max.y && rects[b].min.y <= rects[a].max.y;
            if (overlap) {
                // Quad a was added before b, so where they overlap it must also be drawn before b.
                EXPECT_LT(position[a], position[b]) << "quads " << a << " and " << b;
            }
        }
    // Counts quads drawn at another place than they were added; zero would mean that no reordering
    // took place and the overlap check proved little.
    for (std::size_t i = 0; i < drawn.order.size(); ++i) merged += drawn.order[i] != static_cast<int>(i);
    EXPECT_LT(drawn.programs.size(), rects.size()) << "no quad joined an earlier batch";
    EXPECT_GT(merged, 0);
}

}  // namespace
}  // namespace sr::test
