/*
 * Brings a text's settings, its object's rectangle and a font together in a TextLayout. AddTo
 * turns the result into quads, while Layout returns the lines to callers that need to know where
 * they lie. Both use TextLayout::Make with the same Settings, so they agree on line breaks for the
 * same rectangle. Lines are laid out in unscaled units and are mapped to pixels only through
 * toScreen.
 */
#include "platform/ui/Text.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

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
        .field("outlineWidth", &Text::outlineWidth)
        .field("markup", &Text::markup)
        .field("markupColor", &Text::markupColor);
}

// Texts take no presses unless asked: a label on a button must not hide the
// button from the pointer.
Text::Text() { raycastTarget = false; }

// A negative font size counts as 0.
TextSettings Text::Settings() const { return {std::max(fontSize, 0.0f), alignment, wrap, lineSpacing, markup}; }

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
    // The rim takes only alpha from the tint: a pressed tint of 0.78 darkens the letters but
    // leaves the outline's colour as set.
    Color rim{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * tint().a * opacity()};
    Color t = tint();
    // Worked out as DrawColor does for the main colour, so key words dim and fade with the rest:
    // alpha 1 under a tint alpha of 0.5 and an opacity of 0.5 becomes 0.25.
    Color emphasis{markupColor.r * t.r, markupColor.g * t.g, markupColor.b * t.b, markupColor.a * t.a * opacity()};
    AddTextQuads(mesh, fonts, lines, layout.toScreen, {bold, fontSize, DrawColor(), outline, rim, outlineWidth, emphasis});
}

}  // namespace sr
