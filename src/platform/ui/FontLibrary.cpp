/*
 * Loads the two interface faces on demand and fills the shared atlas ahead of use. PrepareGlyphs
 * keeps its place in prepared_ between calls, going through Get and the atlas as a text would.
 */
#include "platform/ui/FontLibrary.h"

#include "platform/core/Log.h"

namespace sr {

const Font* FontLibrary::Get(bool bold) {
    Face& face = faces_[bold ? 1 : 0];
    if (!face.tried) {
        // Set before loading, so a failed face is neither read nor reported again.
        face.tried = true;
        std::string error;
        face.font = Font::Load(bold ? kBoldFile : kRegularFile, error);
        if (!face.font) Log::Error("interface text: {}", error);
    }
    return face.font.get();
}

bool FontLibrary::PrepareGlyphs(std::chrono::steady_clock::duration budget) {
    constexpr char32_t kFirst = U' ', kLast = U'~';
    constexpr int kPerFace = static_cast<int>(kLast - kFirst) + 1;
    const auto start = std::chrono::steady_clock::now();
    // Each face has 126 - 32 + 1 = 95 glyphs, so 0 to 94 are regular and 95 to 189 bold. A missing
    // face still advances the count, which lets the work finish.
    while (prepared_ < 2 * kPerFace) {
        const bool bold = prepared_ >= kPerFace;
        const char32_t codepoint = kFirst + static_cast<char32_t>(prepared_ % kPerFace);
        ++prepared_;
        if (const Font* font = Get(bold)) atlas_.Glyph(*font, bold ? 1 : 0, font->GlyphIndex(codepoint));
        // Checked after the glyph, so even a zero budget makes progress.
        if (std::chrono::steady_clock::now() - start >= budget) break;
    }
    return prepared_ < 2 * kPerFace;
}

}  // namespace sr
