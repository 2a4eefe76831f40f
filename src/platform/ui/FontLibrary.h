#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/FontAtlas.h"

#include <chrono>
#include <filesystem>
#include <memory>

namespace sr {

// The interface's two faces, DejaVu Sans and DejaVu Sans Bold, read on
// first use, and the atlas their glyphs are drawn from. A missing font file
// is reported once; texts in that face are then skipped.
class FontLibrary {
public:
    static constexpr const char* kRegularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // nullptr when the face could not be read.
    const Font* Get(bool bold);
    FontAtlas& atlas() { return atlas_; }

    // Draws the next of both faces' printable ASCII glyphs into the atlas
    // until `budget` has passed; false once every one is there. A glyph's
    // distance field takes a fraction of a millisecond, so a screen of new
    // text stalled its first frame by several; drawn ahead, a few a frame
    // from the start, nearly every text finds its glyphs there.
    bool PrepareGlyphs(std::chrono::steady_clock::duration budget);

private:
    struct Face {
        std::unique_ptr<Font> font;
        bool tried = false;
    };
    Face faces_[2];
    FontAtlas atlas_;
    int prepared_ = 0;  // glyphs PrepareGlyphs has drawn, regular face first
};

}  // namespace sr
