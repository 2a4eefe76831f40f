/*
 * Reads a TrueType file into memory, answers layout questions about it and renders single glyphs
 * as distance fields. Load is the way in, since the constructor is private. The parsed info_
 * points into data_, so those bytes must not move once it is set up. Metrics stay in font units
 * and are multiplied by Scale on each query, so one cached answer serves every text size.
 */
#include "platform/ui/Font.h"

#include <cstdint>
#include <fstream>
#include <system_error>

namespace sr {

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the font " + file.string() + " (install fonts-dejavu-core)";
        return nullptr;
    }
    std::unique_ptr<Font> font(new Font());
    // Read at its size: grown a character at a time, the buffer would end
    // up with room for twice the font, kept for the game's whole run.
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    if (sizeError) {
        error = "cannot read the font ";
        error += file.string();
        error += ": ";
        error += sizeError.message();
        return nullptr;
    }
    font->data_.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(font->data_.data()), static_cast<std::streamsize>(size));
    // Trims a short read to the bytes that arrived; an empty buffer then takes offset -1 and ends
    // in the error below. This has to come before stbtt_InitFont, which keeps the pointer.
    font->data_.resize(static_cast<std::size_t>(in.gcount()));
    int offset = font->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info_, font->data_.data(), offset)) {
        error = "the font " + file.string() + " is not a TrueType font";
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->info_, &font->ascent_, &font->descent_, &font->lineGap_);
    return font;
}

// Pixels per font unit: in a font of 2048 units to the em, size 40 turns an advance of 1024 units
// into 20 pixels.
float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info_, size); }

// A codepoint the font lacks gives glyph 0, and that answer is cached too.
int Font::GlyphIndex(char32_t codepoint) const {
    auto [it, added] = glyphIndex_.try_emplace(codepoint, 0);
    if (added) it->second = stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint));
    return it->second;
}

float Font::Advance(int glyph, float size) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
    return static_cast<float>(advance) * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
    // The order of the pair matters: 5 then 7 gives 0x0000000500000007, 7 then 5 another key.
    std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(left)) << 32) | static_cast<std::uint32_t>(right);
    auto [it, added] = kerning_.try_emplace(key, 0);
    if (added) it->second = stbtt_GetGlyphKernAdvance(&info_, left, right);
    return static_cast<float>(it->second) * Scale(size);
}

float Font::Ascent(float size) const { return static_cast<float>(ascent_) * Scale(size); }
float Font::Descent(float size) const { return static_cast<float>(descent_) * Scale(size); }
// Descent is negative, so subtracting it adds the depth below the baseline.
float Font::LineHeight(float size) const { return static_cast<float>(ascent_ - descent_ + lineGap_) * Scale(size); }

GlyphBitmap Font::RenderSdf(int glyph) const {
    GlyphBitmap out;
    // The field is 128 on the outline and loses 128 / 6 per pixel, so it reaches 0 six pixels out,
    // where the padding ends.
    unsigned char* pixels = stbtt_GetGlyphSDF(&info_, Scale(kSdfEmPixels), glyph, kSdfPadding, kSdfOnEdge,
                                              kSdfPerPixel, &out.width, &out.height, &out.xoff, &out.yoff);
    if (pixels) {
        out.pixels.assign(pixels, pixels + static_cast<std::size_t>(out.width) * out.height);
        stbtt_FreeSDF(pixels, nullptr);
    }
    return out;
}

}  // namespace sr
