/*
 * Turns a UTF-8 text into lines of positioned glyphs. Make decodes the bytes, ToCells takes out
 * the markup stars and marks the emphasis, BreakLines splits at newlines and spaces, and Make then
 * places the lines from the top down, with y up. Width and the placing loop in Make must add up
 * the same kerning and advances, or centred and right-aligned lines would miss their edge.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/Font.h"

#include <algorithm>

namespace sr {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::size_t kNotFound = std::u32string::npos;

// The first byte holds the length mark and the highest bits, and each following byte holds six
// more: U+00E9 becomes 0xC3 0xA9.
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

// A code point and whether it is emphasised.
struct Cell {
    char32_t c;
    bool emphasis;
};
using Cells = std::vector<Cell>;

// The text's code points, with the markup stars taken out when asked.
Cells ToCells(const std::u32string& text, bool markup) {
    Cells cells;
    cells.reserve(text.size());
    std::size_t stars = markup ? static_cast<std::size_t>(std::count(text.begin(), text.end(), U'*')) : 0;
    // An odd star at the end has no partner and stays in the text: "*a* 5*3" has three stars, the
    // first two mark the emphasis and the third is shown.
    std::size_t paired = stars - stars % 2;
    bool emphasis = false;
    for (char32_t c : text) {
        if (c == U'*' && paired > 0) {
            --paired;
            emphasis = !emphasis;
            continue;
        }
        cells.push_back({c, emphasis});
    }
    return cells;
}

std::size_t Find(const Cells& text, char32_t c, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i].c == c) return i;
    return kNotFound;
}

Cells Slice(const Cells& text, std::size_t from, std::size_t end) {
    // `end` may be kNotFound, the largest value of its type, which means up to the end of the
    // text.
    end = std::min(end, text.size());
    return from < end ? Cells(text.begin() + static_cast<std::ptrdiff_t>(from), text.begin() + static_cast<std::ptrdiff_t>(end))
                      : Cells{};
}

float Width(const Font& font, const Cells& text, float size) {
    float w = 0;
    // Kerning belongs to a pair of glyphs, so -1 marks that the first one has no partner yet.
    int previous = -1;
    for (const Cell& cell : text) {
        int g = font.GlyphIndex(cell.c);
        if (previous >= 0) w += font.Kerning(previous, g, size);
        w += font.Advance(g, size);
        previous = g;
    }
    return w;
}

Cells Joined(const Cells& line, const Cells& word) {
    // No space goes in front of the first word, so spaces at the start of a wrapped paragraph are
    // dropped.
    if (line.empty()) return word;
    Cells out = line;
    out.push_back({U' ', false});  // a space draws nothing, whatever its colour
    out.insert(out.end(), word.begin(), word.end());
    return out;
}

// Adds words to a line for as long as it fits. If "aa bb" fits but "aa bb cc" does not, the lines
// are "aa bb" and "cc". The result has at least one line, even for an empty text, and Make relies
// on that. With wrap off only newlines break.
std::vector<Cells> BreakLines(const Font& font, const Cells& text, float maxWidth, const TextSettings& s) {
    std::vector<Cells> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = Find(text, U'\n', start);
        Cells paragraph = Slice(text, start, end);
        if (!s.wrap) {
            lines.push_back(paragraph);
        } else {
            Cells line;
            std::size_t at = 0;
            // Equality is allowed so that a space at the end of the paragraph gives one last,
            // empty word, which keeps that space if it fits.
            while (at <= paragraph.size()) {
                std::size_t space = Find(paragraph, U' ', at);
                Cells word = Slice(paragraph, at, space);
                Cells candidate = Joined(line, word);
                // The break comes only before a word on a line that already has some, so a single
                // word wider than maxWidth gets its own line and sticks out.
                if (!line.empty() && Width(font, candidate, s.fontSize) > maxWidth) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (space == kNotFound) break;
                at = space + 1;
            }
            lines.push_back(line);
        }
        // The check comes after the line is stored, so a newline at the very end of the text adds
        // an empty last line.
        if (end == kNotFound) break;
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
        // The number of continuation bytes the lead byte announces, or -1 for a byte that can't
        // start a sequence, such as a stray 0x80.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        // The mask strips the length mark: 0xC3 keeps 3, and a following 0xA9 then makes (3 << 6)
        // | 0x29 = 0xE9.
        char32_t c = extra <= 0 ? b : b & (0x3F >> extra);
        bool ok = extra >= 0;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) ok = false;
            else c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (!ok) {
            out += kReplacement;
            // Only one byte is skipped, so a good character right after a broken sequence
            // survives: 0xC3 0x41 gives U+FFFD and then A.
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
    std::vector<Cells> lines = BreakLines(font, ToCells(DecodeUtf8(utf8), s.markup), rect.size().x, s);
    float size = s.fontSize;
    float ascent = font.Ascent(size);
    float lineHeight = font.LineHeight(size) * s.lineSpacing;
    // From the top of the first line to the bottom of the last. Descent counts as negative below
    // the baseline: ascent 30, descent -8 and line height 40 give 118 for three lines.
    float blockHeight = ascent - font.Descent(size) + lineHeight * static_cast<float>(lines.size() - 1);
    // Alignment values are read as a grid of three columns, row by row from the top left: 5 is
    // column 2, row 1, the right edge at middle height.
    int column = static_cast<int>(s.alignment) % 3;
    int row = static_cast<int>(s.alignment) / 3;
    // A block in the bottom row ends at rect.min.y, so extra lines push it upwards.
    float top = row == 0 ? rect.max.y : row == 1 ? rect.center().y + blockHeight * 0.5f : rect.min.y + blockHeight;

    float baseline = top - ascent;
    for (const Cells& text : lines) {
        Line line;
        line.width = Width(font, text, size);
        for (const Cell& cell : text) AppendUtf8(line.text, cell.c);
        float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - line.width * 0.5f : rect.max.x - line.width;
        int previous = -1;
        for (const Cell& cell : text) {
            int g = font.GlyphIndex(cell.c);
            // Kerning moves the pen before the glyph is stored, so its position already includes
            // the pair's adjustment.
            if (previous >= 0) x += font.Kerning(previous, g, size);
            line.glyphs.push_back({g, {x, baseline}, cell.emphasis});
            x += font.Advance(g, size);
            previous = g;
        }
        layout.lines.push_back(std::move(line));
        baseline -= lineHeight;
    }
    return layout;
}

}  // namespace sr
