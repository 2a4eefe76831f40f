#pragma once

#include <stb_truetype.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace sr {

// A distance-field picture of one glyph, rendered at Font::kSdfEmPixels.
struct GlyphBitmap {
    int width = 0, height = 0;
    int xoff = 0, yoff = 0;  // top-left corner relative to the pen on the baseline, pixels, y down
    std::vector<std::uint8_t> pixels;
};

// A TrueType font read with stb_truetype: metrics for laying text out
// (headless too) and distance-field glyphs for drawing it at any size.
class Font {
public:
    // Glyphs are rendered once at this em size; the shader scales them.
    static constexpr float kSdfEmPixels = 40;
    // Pixels of distance the field reaches outside the outline: the widest
    // outline a text can have, at the rendering size.
    static constexpr int kSdfPadding = 6;
    static constexpr int kSdfOnEdge = 128;
    static constexpr float kSdfPerPixel = 128.0f / kSdfPadding;

    // nullptr, with `error` saying why, when the file cannot be read or is
    // not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string& error);

    int GlyphIndex(char32_t codepoint) const;
    // Metrics in pixels for an em of `size` pixels.
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;

    GlyphBitmap RenderSdf(int glyph) const;

private:
    Font() = default;
    float Scale(float size) const;

    std::vector<unsigned char> data_;
    stbtt_fontinfo info_{};
    int ascent_ = 0, descent_ = 0, lineGap_ = 0;
    // stb_truetype searches its tables on every call, and texts are laid
    // out every frame: answers are kept, in font units.
    mutable std::unordered_map<char32_t, int> glyphIndex_;
    mutable std::unordered_map<std::uint64_t, int> kerning_;
};

}  // namespace sr
