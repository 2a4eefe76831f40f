#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace sr {

void Text::Reflect(TypeBuilder<Text>& t) {
    t.base<Graphic>()
        .field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold)
        .field("wrap", &Text::wrap)
        .field("lineSpacing", &Text::lineSpacing)
        .field("outline", &Text::outline)
        .field("outlineColor", &Text::outlineColor)
        .field("outlineWidth", &Text::outlineWidth);
}

// Texts take no presses unless asked: a label on a button must not hide the
// button from the pointer.
Text::Text() { raycastTarget = false; }

TextSettings Text::Settings() const { return {std::max(fontSize, 0.0f), alignment, wrap, lineSpacing}; }

std::optional<TextLayout> Text::Layout() const {
    std::optional<UiLayout> layout = RectTransform::LayoutOf(gameObject());
    const Font* font = world().GetSystem<UiSystem>().fonts().Get(bold);
    if (!layout || !font) return std::nullopt;
    return TextLayout::Make(*font, text, layout->rect, Settings());
}

void Text::AddTo(UiMesh& mesh, const UiLayout& layout) const {
    if (text.empty() || fontSize <= 0) return;
    FontLibrary& fonts = world().GetSystem<UiSystem>().fonts();
    const Font* font = fonts.Get(bold);
    if (!font) return;
    TextLayout lines = TextLayout::Make(*font, text, layout.rect, Settings());

    // Atlas pixels (at the rendering size) to this text's units.
    float toUnits = fontSize / Font::kSdfEmPixels;
    Color fill = DrawColor();
    Color rim{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * tint().a * opacity()};
    float rimPixels = std::clamp(outlineWidth / toUnits, 0.0f, static_cast<float>(Font::kSdfPadding) - 0.5f);
    float rimThreshold = (Font::kSdfOnEdge - rimPixels * Font::kSdfPerPixel) / 255.0f;
    float edge = Font::kSdfOnEdge / 255.0f;

    // Rims first, then fills, so one glyph's rim never covers its neighbour.
    for (int pass = outline ? 0 : 1; pass < 2; ++pass) {
        Color c = pass == 0 ? rim : fill;
        float threshold = pass == 0 ? rimThreshold : edge;
        for (const TextLayout::Line& line : lines.lines)
            for (const TextLayout::Placed& p : line.glyphs) {
                const AtlasGlyph& g = fonts.atlas().Glyph(*font, bold ? 1 : 0, p.glyph);
                if (g.blank) continue;
                Rect units{p.pen + g.offset * toUnits, p.pen + (g.offset + g.size) * toUnits};
                mesh.AddQuad(layout.toScreen.Apply(units), g.uv, c, UiShape::Glyph, {threshold, 0, 0, 0}, {0, 0});
            }
    }
}

}  // namespace sr
