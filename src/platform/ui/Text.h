#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

#include <optional>
#include <string>
#include <string_view>

namespace sr {

// A text in DejaVu Sans (or Sans Bold), laid out inside its object's
// rectangle. Sizes are in the canvas's reference units. The outline, a dark
// rim around every glyph, keeps white text readable over the 3D view. With
// `markup` on, word groups between stars are drawn in `markupColor`:
// "*Reach* the bank" shows "Reach the bank" with its first word picked out.
class Text : public Graphic {
public:
    static constexpr std::string_view kTypeName = "Text";
    static void Reflect(TypeBuilder<Text>& t);

    Text();

    std::string text;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    float lineSpacing = 1;
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.85f};
    float outlineWidth = 3;  // reference units, at most about a sixth of the font size
    bool markup = false;
    Color markupColor{0xF4 / 255.0f, 0xC2 / 255.0f, 0x0D / 255.0f, 1};  // the interface's key-word yellow

    // The lines as they are laid out in this object's rectangle now;
    // nullopt when the object is under no canvas or the font is missing.
    std::optional<TextLayout> Layout() const;

    void AddTo(UiMesh& mesh, const UiLayout& layout) const override;

private:
    TextSettings Settings() const;
};

}  // namespace sr
