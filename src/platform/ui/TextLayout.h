#pragma once

#include "platform/core/FieldTypes.h"
#include "platform/ui/UiGeometry.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sr {

class Font;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<std::string_view, TextAnchor> values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
};

struct TextSettings {
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    // Stars mark word groups to emphasise: a `*` opens a group and the next
    // one closes it; the stars themselves take no room and are not drawn. A
    // last star without a partner is plain text.
    bool markup = false;
};

// A text broken into lines and placed in a rectangle: the pen position of
// every glyph on its baseline, in the rectangle's units.
struct TextLayout {
    struct Placed {
        int glyph = 0;
        vec2 pen{0, 0};
        bool emphasis = false;  // inside a starred group of a markup text
    };
    struct Line {
        std::string text;  // as UTF-8, without the space or newline that ended it, nor markup stars
        float width = 0;
        std::vector<Placed> glyphs;
    };
    std::vector<Line> lines;

    // Lines end at '\n' and, when `wrap` is on, at the last space that keeps
    // the line inside the rectangle's width; a word longer than the width
    // stays whole and overflows.
    static TextLayout Make(const Font& font, std::string_view utf8, const Rect& rect, const TextSettings& settings);
};

// The code points of a UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace sr
