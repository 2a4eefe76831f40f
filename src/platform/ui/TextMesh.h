#pragma once

#include "platform/core/Math.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiGeometry.h"

namespace sr {

class FontLibrary;
class UiMesh;

// How laid-out text is drawn.
struct TextLook {
    bool bold = false;
    float fontSize = 36;       // units
    Color fill;
    bool outline = false;
    Color rim{0, 0, 0, 0.85f};
    float outlineWidth = 3;    // units
    Color emphasis;            // the fill of glyphs in a markup text's starred groups
};

// Appends the glyph quads of `lines` (laid out in units) mapped to the
// screen by `toScreen`: every rim first, then every fill, so one glyph's rim
// never covers its neighbour.
void AddTextQuads(UiMesh& mesh, FontLibrary& fonts, const TextLayout& lines, const Affine2& toScreen,
                  const TextLook& look);

}  // namespace sr
