/*
 * Turns laid-out glyphs into textured quads: each pen position plus the glyph's atlas box, scaled
 * to units, goes through `toScreen` into the mesh. The rim and the fill share the same quads and
 * differ only in colour and distance threshold.
 */
#include "platform/ui/TextMesh.h"

#include "platform/ui/FontLibrary.h"
#include "platform/ui/UiMesh.h"

#include <algorithm>

namespace sr {

void AddTextQuads(UiMesh& mesh, FontLibrary& fonts, const TextLayout& lines, const Affine2& toScreen,
                  const TextLook& look) {
    const Font* font = fonts.Get(look.bold);
    if (!font || look.fontSize <= 0) return;
    // Atlas pixels (at the rendering size) to units.
    float toUnits = look.fontSize / Font::kSdfEmPixels;
    // Held half a pixel short of the atlas padding, so a wide outline on small text stops there.
    float rimPixels = std::clamp(look.outlineWidth / toUnits, 0.0f, static_cast<float>(Font::kSdfPadding) - 0.5f);
    // A lower threshold reaches further out; dividing by 255 matches the 0 to 1 the shader
    // samples.
    float rimThreshold = (Font::kSdfOnEdge - rimPixels * Font::kSdfPerPixel) / 255.0f;
    float edge = Font::kSdfOnEdge / 255.0f;
    for (int pass = look.outline ? 0 : 1; pass < 2; ++pass) {
        Color c = pass == 0 ? look.rim : look.fill;
        float threshold = pass == 0 ? rimThreshold : edge;
        for (const TextLayout::Line& line : lines.lines)
            for (const TextLayout::Placed& p : line.glyphs) {
                const AtlasGlyph& g = fonts.atlas().Glyph(*font, look.bold ? 1 : 0, p.glyph);
                if (g.blank) continue;
                Rect units{p.pen + g.offset * toUnits, p.pen + (g.offset + g.size) * toUnits};
                // Emphasis recolours the fill only; the rim keeps its colour.
                Color drawn = pass == 1 && p.emphasis ? look.emphasis : c;
                mesh.AddQuad(toScreen.Apply(units), g.uv, drawn, UiShape::Glyph, {threshold, 0, 0, 0}, {0, 0});
            }
    }
}

}  // namespace sr
