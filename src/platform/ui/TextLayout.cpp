#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"

namespace sr {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

float Width(const Font& font, const std::u32string& text, float size) {
    float w = 0;
    int previous = -1;
    for (char32_t c : text) {
        int g = font.GlyphIndex(c);
        if (previous >= 0) w += font.Kerning(previous, g, size);
        w += font.Advance(g, size);
        previous = g;
    }
    return w;
}

std::vector<std::u32string> BreakLines(const Font& font, const std::u32string& text, float maxWidth,
                                       const TextSettings& s) {
    std::vector<std::u32string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(U'\n', start);
        std::u32string paragraph = text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        if (!s.wrap) {
            lines.push_back(paragraph);
        } else {
            std::u32string line;
            std::size_t at = 0;
            while (at <= paragraph.size()) {
                std::size_t space = paragraph.find(U' ', at);
                std::u32string word = paragraph.substr(at, space == std::u32string::npos ? std::u32string::npos : space - at);
                std::u32string candidate = line.empty() ? word : line + U' ' + word;
                if (!line.empty() && Width(font, candidate, s.fontSize) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (space == std::u32string::npos) break;
                at = space + 1;
            }
            lines.push_back(line);
        }
        if (end == std::u32string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        char32_t c = extra <= 0 ? b : b & (0x3F >> extra);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (!ok) {
            out += kReplacement;
            ++i;
            continue;
        }
        out += c;
        i += static_cast<std::size_t>(1 + extra);
    }
    return out;
}

TextLayout TextLayout::Make(const Font& font, std::string_view utf8, const Rect& rect, const TextSettings& s) {
    TextLayout layout;
    std::vector<std::u32string> lines = BreakLines(font, DecodeUtf8(utf8), rect.size().x, s);
    float size = s.fontSize;
    float ascent = font.Ascent(size);
    float lineHeight = font.LineHeight(size) * s.lineSpacing;
    float blockHeight = ascent - font.Descent(size) + lineHeight * static_cast<float>(lines.size() - 1);
    int column = static_cast<int>(s.alignment) % 3;
    int row = static_cast<int>(s.alignment) / 3;
    float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.min.y + blockHeight;

    float baseline = top - ascent;
    for (const std::u32string& text : lines) {
        Line line;
        line.width = Width(font, text, size);
        for (char32_t c : text) AppendUtf8(line.text, c);
        float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - line.width * 0.5f : rect.max.x - line.width;
        int previous = -1;
        for (char32_t c : text) {
            int g = font.GlyphIndex(c);
            if (previous >= 0) x += font.Kerning(previous, g, size);
            line.glyphs.push_back({g, {x, baseline}});
            x += font.Advance(g, size);
            previous = g;
        }
        layout.lines.push_back(std::move(line));
        baseline -= lineHeight;
    }
    return layout;
}

}  // namespace sr
