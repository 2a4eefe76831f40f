#pragma once

#include "platform/ui/UiGeometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace sr {

class Font;

// Where one glyph's distance field sits in the atlas.
struct AtlasGlyph {
    Rect uv;                   // min: bottom-left of the glyph, max: top-right (v grows downwards in the texture)
    vec2 offset{0, 0};         // bottom-left corner relative to the pen, pixels at Font::kSdfEmPixels, y up
    vec2 size{0, 0};           // pixels at Font::kSdfEmPixels
    bool blank = false;        // a space: nothing to draw
};

// One single-channel texture holding the distance fields of every glyph
// drawn so far, of every font, packed in shelves. Glyphs are added on first
// use; when the texture is full it starts over (texts are rebuilt every
// frame, so nothing keeps an old position).
class FontAtlas {
public:
    static constexpr int kSize = 1024;

    FontAtlas();
    const AtlasGlyph& Glyph(const Font& font, int fontSlot, int glyph);

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // The rows changed since the renderer last took them, [first, end): a new
    // glyph sends its shelf's rows, not the whole megabyte again.
    struct Rows {
        int first, end;
    };
    Rows dirtyRows() const { return dirty_; }
    bool dirty() const { return dirty_.first < dirty_.end; }
    void MarkUploaded() { dirty_ = {kSize, 0}; }

private:
    void Clear();

    std::vector<std::uint8_t> pixels_;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    Rows dirty_{0, kSize};
};

}  // namespace sr
