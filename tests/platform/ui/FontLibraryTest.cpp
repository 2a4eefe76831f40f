#include "platform/ui/FontLibrary.h"

#include <gtest/gtest.h>

#include <chrono>

namespace sr::test {
namespace {

// Glyphs drawn ahead, a few a frame: with no time to spare each call still
// draws one, and once all are there a text of them adds nothing to the atlas.
TEST(FontLibraryTest, PreparedGlyphsComeOneACallAtLeastAndThenServeEveryAsciiText) {
    FontLibrary fonts;
    const Font* regular = fonts.Get(false);
    const Font* bold = fonts.Get(true);
    ASSERT_TRUE(regular && bold) << "the DejaVu faces are installed with the game's dependencies";

    int calls = 0;
    while (fonts.PrepareGlyphs(std::chrono::steady_clock::duration::zero())) ++calls;
    EXPECT_EQ(calls + 1, 2 * 95) << "one glyph a call, 95 printable ASCII characters a face";
    EXPECT_FALSE(fonts.PrepareGlyphs(std::chrono::hours(1))) << "nothing left to draw";

    fonts.atlas().MarkUploaded();
    for (const char32_t c : std::u32string(U"Talk to Sergeant Reyes: 500 {cash} ~ #1!")) {
        fonts.atlas().Glyph(*regular, 0, regular->GlyphIndex(c));
        fonts.atlas().Glyph(*bold, 1, bold->GlyphIndex(c));
    }
    EXPECT_FALSE(fonts.atlas().dirty()) << "every glyph was there already";
    const AtlasGlyph& accented = fonts.atlas().Glyph(*regular, 0, regular->GlyphIndex(U'\u00e9'));
    EXPECT_TRUE(fonts.atlas().dirty()) << "a glyph past ASCII is drawn on first use";
    // Only the new glyph's rows go to the driver again.
    const FontAtlas::Rows rows = fonts.atlas().dirtyRows();
    EXPECT_EQ(rows.first, static_cast<int>(accented.uv.max.y * FontAtlas::kSize));
    EXPECT_EQ(rows.end, static_cast<int>(accented.uv.min.y * FontAtlas::kSize));
}

}  // namespace
}  // namespace sr::test
