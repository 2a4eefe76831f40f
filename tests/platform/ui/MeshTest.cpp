/*
 * Checks the quads that images, texts and masks add to a UiMesh: how many there are, where they
 * lie and what their vertices carry for the shader. Most tests draw a single graphic through
 * MeshOf, leaving out the rest of the panel fixture, and measure the result with Cover. Four
 * vertices in a row make a quad, so quad q starts at vertex q * 4. The fixture adds a half-filled
 * bar to the panel, and the text tests borrow the label of the Police button.
 */
#include "UiWorld.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiMesh.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sr::test {
namespace {

// The screen rectangle covered by the quads of one draw kind, over a mesh.
Rect Cover(const UiMesh& mesh, std::size_t firstQuad, std::size_t endQuad) {
    // Starts inside out, so that the first vertex sets both corners. A range without quads gives
    // this inverted rectangle back.
    Rect r{vec2(1e9f), vec2(-1e9f)};
    for (std::size_t q = firstQuad; q < endQuad; ++q)
        for (int k = 0; k < 4; ++k) {
            vec2 p = mesh.vertices()[q * 4 + k].position;
            r.min = glm::min(r.min, p);
            r.max = glm::max(r.max, p);
        }
    return r;
}

class MeshTest : public ::testing::Test {
protected:
    MeshTest() {
        // A loading bar on the panel: a 600 x 40 track, half filled.
        GameObject& bar = w.world().CreateGameObject("Bar");
        bar.SetParent(&w.Find("/Canvas/Panel"), false);
        auto* rt = bar.AddComponent<RectTransform>();
        // The panel's centre is (960, 540), so the track spans (660, 370) to (1260, 410) at 1920 x
        // 1080. The expected values in the tests below rest on these numbers.
        rt->sizeDelta = {600, 40};
        rt->anchoredPosition = {0, -150};
        fill = bar.AddComponent<Image>();
        fill->fillMethod = FillMethod::Horizontal;
        fill->SetFillAmount(0.5f);
        fill->color = {0.18f, 0.8f, 0.44f, 1};
    }
    // Builds the mesh with only `only` drawn.
    UiMesh MeshOf(const Graphic& only) {
        UiMesh mesh;
        only.AddTo(mesh, *RectTransform::LayoutOf(only.gameObject()));
        return mesh;
    }
    UiWorld w;
    Image* fill;
};

// Half of the 600 pixel track from x 660 ends at 960; at 720p the same cut falls at 440 + 400 / 2
// = 640.
TEST_F(MeshTest, AHalfFilledBarCoversTheLeftHalfOfItsTrackAtEverySize) {
    struct Case {
        vec2 screen;
        Rect expected;
    } cases[] = {{{1920, 1080}, {{660, 370}, {960, 410}}}, {{1280, 720}, {{440, 246.667f}, {640, 273.333f}}}};
    for (const Case& c : cases) {
        w.ui().SetScreenSize(c.screen);
        UiMesh mesh = MeshOf(*fill);
        ASSERT_EQ(mesh.quadCount(), 1u);
        Rect r = Cover(mesh, 0, 1);
        EXPECT_NEAR(r.min.x, c.expected.min.x, 0.01f);
        EXPECT_NEAR(r.max.x, c.expected.max.x, 0.01f);
        EXPECT_NEAR(r.min.y, c.expected.min.y, 0.01f);
        EXPECT_NEAR(r.max.y, c.expected.max.y, 0.01f);
        // The shape is still the whole track: the cut is in the geometry only.
        EXPECT_NEAR(mesh.vertices()[0].shape.x, c.expected.size().x, 0.01f);
    }
    // Nothing filled means no quad at all, not one of zero width. Amounts above 1 are held at 1.
    fill->SetFillAmount(0);
    EXPECT_EQ(MeshOf(*fill).quadCount(), 0u);
    fill->SetFillAmount(2);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
}

// Unlike a horizontal fill, which cuts the quad, a radial one leaves the geometry to the shader
// and hands it the fraction in extra.w. Opacity multiplies the colour's alpha, here 1 * 0.5, and
// at zero the quad is dropped.
TEST_F(MeshTest, RadialFillIsPassedToTheShaderAndOpacityToTheColour) {
    fill->fillMethod = FillMethod::Radial;
    fill->sprite = Sprite::Ring;
    fill->SetFillAmount(0.25f);
    fill->SetOpacity(0.5f);
    UiMesh mesh = MeshOf(*fill);
    ASSERT_EQ(mesh.quadCount(), 1u);
    EXPECT_FLOAT_EQ(mesh.vertices()[0].extra.w, 0.25f);
    EXPECT_FLOAT_EQ(mesh.vertices()[0].color.a, 0.5f);
    fill->SetOpacity(0);
    EXPECT_EQ(MeshOf(*fill).quadCount(), 0u);
}

TEST_F(MeshTest, EveryIconDrawsInsideItsSquare) {
    // Goes through the enum's own name table, so a sprite added there is tested too.
    for (const auto& [name, sprite] : EnumNames<Sprite>::values) {
        fill->sprite = sprite;
        fill->fillMethod = FillMethod::None;
        UiMesh mesh = MeshOf(*fill);
        EXPECT_GE(mesh.quadCount(), 1u) << name;
        Rect r = Cover(mesh, 0, mesh.quadCount());
        // Within the 600 x 40 track (plus the soft edge); icons in its 40 x 40 middle.
        float halfWidth = sprite == Sprite::None || sprite == Sprite::RoundedRect ? 300 : 20;
        EXPECT_GE(r.min.x, 960 - halfWidth - 2) << name;
        EXPECT_LE(r.max.x, 960 + halfWidth + 2) << name;
        EXPECT_GE(r.min.y, 370 - 2) << name;
        EXPECT_LE(r.max.y, 410 + 2) << name;
    }
}

TEST_F(MeshTest, TextWrapsAtItsRectangleAndAligns) {
    // The label lies on the Police button, 300 pixels wide, with its top edge at y 600.
    Text& label = *w.Find("/Canvas/Panel/Police/Label").GetComponent<Text>();
    label.text = "Choose your side and play";
    label.fontSize = 40;
    std::optional<TextLayout> layout = label.Layout();
    ASSERT_TRUE(layout) << "DejaVu Sans is installed with the project's packages";
    ASSERT_GE(layout->lines.size(), 2u);
    std::string joined;
    for (const auto& line : layout->lines) {
        EXPECT_LE(line.width, 300.0f) << line.text;
        // Wrapping takes out the space it breaks at, so joining the lines with single spaces must
        // give the text back, with no word lost or split.
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    EXPECT_EQ(joined, label.text);

    // Centred lines are centred on the button (x 610..910).
    for (const auto& line : layout->lines) {
        float left = line.glyphs.front().pen.x;
        EXPECT_NEAR(left + line.width * 0.5f, 760, 0.5f) << line.text;
    }
    label.alignment = TextAnchor::UpperLeft;
    layout = label.Layout();
    // The first pen sits on the left edge. Its height is below the top edge by less than the font
    // size of 40, as y grows upwards.
    EXPECT_FLOAT_EQ(layout->lines.front().glyphs.front().pen.x, 610);
    EXPECT_LT(layout->lines.front().glyphs.front().pen.y, 600);
    EXPECT_GT(layout->lines.front().glyphs.front().pen.y, 600 - 40);

    // Without wrapping, a line break in the text still starts a new line.
    label.wrap = false;
    label.text = "one\ntwo";
    EXPECT_EQ(label.Layout()->lines.size(), 2u);
}

// Each glyph gives one quad for the rim and one for its face. All the rims come before the first
// face, which therefore starts at vertex plain * 4, here 16; drawn later, the faces stay on top of
// neighbouring rims.
TEST_F(MeshTest, AnOutlineDrawsARimUnderEveryGlyph) {
    Text& label = *w.Find("/Canvas/Panel/Police/Label").GetComponent<Text>();
    label.text = "Go go";
    std::size_t plain = MeshOf(label).quadCount();
    EXPECT_EQ(plain, 4u) << "four glyphs, the space draws nothing";
    label.outline = true;
    UiMesh outlined = MeshOf(label);
    ASSERT_EQ(outlined.quadCount(), 2 * plain);
    // Rims first, with a lower distance threshold (a wider shape).
    EXPECT_LT(outlined.vertices()[0].shape.x, outlined.vertices()[plain * 4].shape.x);
    EXPECT_EQ(outlined.vertices()[0].color.r, 0);
}

TEST_F(MeshTest, StarredWordGroupsOfAMarkupTextAreDrawnInItsMarkupColour) {
    Text& label = *w.Find("/Canvas/Panel/Police/Label").GetComponent<Text>();
    label.fontSize = 20;
    label.color = {1, 1, 1, 1};
    label.markupColor = {0.957f, 0.761f, 0.051f, 1};
    struct Case {
        const char* text;
        bool markup;
        const char* shown;
        // Spaces draw nothing and are not counted: "*Gunmen left:* 3" has 6 + 5 yellow glyphs and
        // 1 white. A star with spaces around it is an ordinary character, so "5 * 3 = 15" shows
        // all 6 of its glyphs in white.
        std::size_t yellow, white;  // glyphs drawn in each colour
    } cases[] = {
        {"*Reach* the bank", true, "Reach the bank", 5, 7},
        {"*Reach* the bank", false, "*Reach* the bank", 0, 14},
        {"*Gunmen left:* 3", true, "Gunmen left: 3", 11, 1},
        {"*Bags* 2 of *4*", true, "Bags 2 of 4", 5, 3},
        {"5 * 3 = 15", true, "5 * 3 = 15", 0, 6},
        {"**", true, "", 0, 0},
    };
    for (const Case& c : cases) {
        label.text = c.text;
        label.markup = c.markup;
        std::optional<TextLayout> layout = label.Layout();
        ASSERT_TRUE(layout);
        ASSERT_EQ(layout->lines.size(), 1u) << c.text;
        EXPECT_EQ(layout->lines[0].text, c.shown) << c.text;
        UiMesh mesh = MeshOf(label);
        std::size_t yellow = 0, white = 0;
        // Blue tells the two colours apart: 0.051 in the markup colour, 1 in white. A quad's first
        // vertex speaks for the whole quad.
        for (std::size_t q = 0; q < mesh.quadCount(); ++q) ++(mesh.vertices()[q * 4].color.b < 0.5f ? yellow : white);
        EXPECT_EQ(yellow, c.yellow) << c.text;
        EXPECT_EQ(white, c.white) << c.text;
    }
    label.text = "*Reach* the bank";
    label.markup = true;
    label.SetOpacity(0.5f);
    UiMesh faded = MeshOf(label);
    EXPECT_FLOAT_EQ(faded.vertices().front().color.a, 0.5f) << "the key word fades with the text";
}

TEST_F(MeshTest, ARoundMaskCutsQuadsToItsSquareAndPassesTheCircleToTheShader) {
    UiMesh mesh;
    mesh.SetRoundMask({100, 100}, 50);
    // The mask's square is 50 to 150, widened by a pixel to 49 to 151. The quad's height of 90 to
    // 110 lies inside it, so just the left and right ends are cut, and the left one gets the
    // coordinate 49 / 400 = 0.1225.
    mesh.AddQuad({{0, 90}, {400, 110}}, {{0, 0}, {1, 1}}, {1, 1, 1, 1}, UiShape::Box, {200, 10, 0, 0}, {0, 0});
    ASSERT_EQ(mesh.quadCount(), 1u);
    Rect r = Cover(mesh, 0, 1);
    EXPECT_NEAR(r.min.x, 49, 1e-3f) << "cut to the mask's square and a pixel";
    EXPECT_NEAR(r.max.x, 151, 1e-3f);
    EXPECT_NEAR(mesh.vertices()[0].local.x, 49.0f / 400, 1e-4f) << "with its own coordinates cut to match";
    EXPECT_EQ(mesh.vertices()[0].mask, vec4(100, 100, 50, 0));
    mesh.AddQuad({{300, 300}, {320, 320}}, {{0, 0}, {1, 1}}, {1, 1, 1, 1}, UiShape::Box, {10, 10, 0, 0}, {0, 0});
    EXPECT_EQ(mesh.quadCount(), 1u) << "a quad wholly outside the mask is left out";
    mesh.ClearMask();
    mesh.AddQuad({{300, 300}, {320, 320}}, {{0, 0}, {1, 1}}, {1, 1, 1, 1}, UiShape::Box, {10, 10, 0, 0}, {0, 0});
    ASSERT_EQ(mesh.quadCount(), 2u);
    // Vertex 4 is the first of the second quad. A radius of zero in mask.z stands for no mask.
    EXPECT_EQ(mesh.vertices()[4].mask.z, 0) << "no mask";
}

}  // namespace
}  // namespace sr::test
