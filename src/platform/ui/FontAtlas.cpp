/*
 * Packs glyph distance fields into one square texture, left to right on shelves stacked from row
 * 0. Glyph returns a cached place or renders, places and records a new one, widening the dirty
 * rows the renderer has to fetch. Running out of room empties everything, so a returned reference
 * holds only until a later call clears the map.
 */
#include "platform/ui/FontAtlas.h"

#include "platform/core/Log.h"
#include "platform/ui/Font.h"

#include <algorithm>

namespace sr {

FontAtlas::FontAtlas() : pixels_(static_cast<std::size_t>(kSize) * kSize, 0) {}

void FontAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), 0);
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirty_ = {0, kSize};
}

const AtlasGlyph& FontAtlas::Glyph(const Font& font, int fontSlot, int glyph) {
    std::uint64_t key = (static_cast<std::uint64_t>(fontSlot) << 32) | static_cast<std::uint32_t>(glyph);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    GlyphBitmap bitmap = font.RenderSdf(glyph);
    AtlasGlyph placed;
    // Blank glyphs are remembered as well, so they are not rendered again, and they take no room
    // on a shelf.
    if (bitmap.pixels.empty()) {
        placed.blank = true;
        return glyphs_.emplace(key, placed).first->second;
    }
    constexpr int kGap = 1;
    // The gap counts towards the width: at x 1000 a 24 pixel glyph makes 1025 and moves to a new
    // shelf.
    if (shelfX_ + bitmap.width + kGap > kSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_ + kGap;
        shelfHeight_ = 0;
    }
    if (shelfY_ + bitmap.height > kSize) {
        Log::Info("interface glyph atlas full: starting it over");
        Clear();
    }
    for (int row = 0; row < bitmap.height; ++row)
        std::copy_n(&bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width], bitmap.width,
                    &pixels_[static_cast<std::size_t>(shelfY_ + row) * kSize + shelfX_]);
    float inv = 1.0f / kSize;
    // The bitmap's first row is the glyph's top; uv.min is the bottom-left.
    placed.uv = {{shelfX_ * inv, (shelfY_ + bitmap.height) * inv}, {(shelfX_ + bitmap.width) * inv, shelfY_ * inv}};
    // Flips y: a yoff of -30 with height 32 puts the bottom edge at -2, two pixels below the
    // baseline.
    placed.offset = {static_cast<float>(bitmap.xoff), -static_cast<float>(bitmap.yoff + bitmap.height)};
    placed.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.height)};
    shelfX_ += bitmap.width + kGap;
    shelfHeight_ = std::max(shelfHeight_, bitmap.height);
    // After MarkUploaded the range is {1024, 0}, so the first new glyph sets it to exactly its own
    // rows.
    dirty_ = {std::min(dirty_.first, shelfY_), std::max(dirty_.end, shelfY_ + bitmap.height)};
    return glyphs_.emplace(key, placed).first->second;
}

}  // namespace sr
