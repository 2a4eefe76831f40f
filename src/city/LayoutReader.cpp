/*
 * Reads typed values out of one JSON entry and throws a DataError with the file and the entry's
 * path when something does not fit. Child and Items hand out further readers with a longer path,
 * so a nested error still tells where it is. Required reads go through At, while the forms with a
 * fallback ask Has first. Since Fail never returns, the code after a check can rely on it having
 * passed. Readers keep references into the document, which must outlive them.
 */
#include "city/LayoutReader.h"

#include "platform/core/DataError.h"
#include "platform/core/FieldTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace sr {
namespace {

std::string Quote(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    return quoted.append(1, '"').append(s).append(1, '"');
}

std::string Shown(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

// Only the reference to the JSON is kept, so a temporary must not be passed in; the two strings
// are owned.
LayoutReader::LayoutReader(const Json& value, std::string file, std::string where)
    : value_(value), file_(std::move(file)), where_(std::move(where)) {}

void LayoutReader::Fail(const std::string& problem) const {
    throw DataError(file_ + ": " + (where_.empty() ? "" : where_ + ": ") + problem);
}

std::string LayoutReader::Field(std::string_view key) const { return Quote(key); }

// Rejecting unknown keys catches a misspelt optional field, which would otherwise quietly take its
// default. It stops at the first one and lists the permitted names.
void LayoutReader::Keys(std::initializer_list<std::string_view> known) const {
    if (!value_.is_object()) Fail("expected an object, got " + JsonKindName(value_));
    for (const auto& [key, value] : value_.items())
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            std::string list;
            for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
            Fail("unknown field " + Quote(key) + " (fields: " + list + ")");
        }
}

// A key whose value is null counts as present, so it gets a kind error from the readers rather
// than the fallback. On a non-object the answer is false.
bool LayoutReader::Has(std::string_view key) const { return value_.is_object() && value_.contains(key); }

const LayoutReader::Json& LayoutReader::At(std::string_view key) const {
    // Must come before the lookup: operator[] on a const JSON object has undefined behaviour for a
    // missing key.
    if (!Has(key)) Fail("missing field " + Field(key));
    return value_[std::string(key)];
}

LayoutReader LayoutReader::Child(std::string_view key) const {
    return LayoutReader(At(key), file_, where_.empty() ? std::string(key) : where_ + ": " + std::string(key));
}

// Items are numbered from 0 in the path, so "item 2" is the third. Their kinds are not checked
// here; that is left to the reads made on each item.
std::vector<LayoutReader> LayoutReader::Items(std::string_view key) const {
    const Json& list = At(key);
    if (!list.is_array()) Fail(Field(key) + ": expected a list, got " + JsonKindName(list));
    std::vector<LayoutReader> items;
    const std::string base = where_.empty() ? std::string(key) : where_ + ": " + std::string(key);
    for (std::size_t i = 0; i < list.size(); ++i) items.emplace_back(list[i], file_, base + " item " + std::to_string(i));
    return items;
}

float LayoutReader::Number(std::string_view key) const {
    const Json& v = At(key);
    // The kind is tested first because get<double> would throw the JSON library's own error on a
    // text.
    if (!v.is_number() || !std::isfinite(v.get<double>())) Fail(Field(key) + ": expected a number, got " + JsonKindName(v));
    return v.get<float>();
}

float LayoutReader::Number(std::string_view key, float fallback) const { return Has(key) ? Number(key) : fallback; }

// The fallback goes through the range check too, so a default outside [min, max] fails even when
// the key is absent.
float LayoutReader::Number(std::string_view key, float fallback, float min, float max) const {
    const float v = Number(key, fallback);
    if (v < min || v > max) Fail(Field(key) + ": expected a number in [" + Shown(min) + ", " + Shown(max) + "], got " + Shown(v));
    return v;
}

// Unlike the ranged Number, the fallback is returned unchecked. A value written as 2.0 is refused,
// because JSON parses it as a floating-point number.
int LayoutReader::Int(std::string_view key, int fallback, int min, int max) const {
    if (!Has(key)) return fallback;
    const Json& v = At(key);
    if (!v.is_number_integer()) Fail(Field(key) + ": expected a whole number, got " + JsonKindName(v));
    // Compared at 64 bits before narrowing; 4294967296 cut to a 32-bit int first would become 0
    // and could pass.
    const long long n = v.get<long long>();
    if (n < min || n > max)
        Fail(Field(key) + ": expected a whole number in [" + std::to_string(min) + ", " + std::to_string(max) + "], got " +
             std::to_string(n));
    return static_cast<int>(n);
}

bool LayoutReader::Bool(std::string_view key, bool fallback) const {
    if (!Has(key)) return fallback;
    const Json& v = At(key);
    if (!v.is_boolean()) Fail(Field(key) + ": expected true or false, got " + JsonKindName(v));
    return v.get<bool>();
}

// An empty text is refused like a wrong kind. With the fallback form, an empty result can
// therefore only mean that the key was absent and the fallback was empty.
std::string LayoutReader::Text(std::string_view key) const {
    const Json& v = At(key);
    if (!v.is_string() || v.get<std::string>().empty()) Fail(Field(key) + ": expected a text, got " + JsonKindName(v));
    return v.get<std::string>();
}

std::string LayoutReader::Text(std::string_view key, const std::string& fallback) const {
    return Has(key) ? Text(key) : fallback;
}

// An empty list is accepted; callers that need a certain length check it themselves, as Pair does.
std::vector<float> LayoutReader::Numbers(std::string_view key) const {
    const Json& list = At(key);
    if (!list.is_array()) Fail(Field(key) + ": expected a list of numbers, got " + JsonKindName(list));
    std::vector<float> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_number()) Fail(Field(key) + ": item " + std::to_string(i) + ": expected a number, got " + JsonKindName(list[i]));
        out.push_back(list[i].get<float>());
    }
    return out;
}

std::vector<std::string> LayoutReader::Texts(std::string_view key) const {
    const Json& list = At(key);
    if (!list.is_array()) Fail(Field(key) + ": expected a list of texts, got " + JsonKindName(list));
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) Fail(Field(key) + ": item " + std::to_string(i) + ": expected a text, got " + JsonKindName(list[i]));
        out.push_back(list[i].get<std::string>());
    }
    return out;
}

// Returns false instead of throwing, so that Colors can name the offending item; out is written
// only on success.
bool LayoutReader::ParseColor(std::string_view text, Color& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    float channel[3];
    for (int c = 0; c < 3; ++c) {
        int value = 0;
        for (int k = 0; k < 2; ++k) {
            // Channel c has its two digits at 1 + 2c and 2 + 2c, after the '#'. "#FF8000" gives
            // 255, 128 and 0, so about 1, 0.502 and 0.
            const char h = text[static_cast<std::size_t>(1 + c * 2 + k)];
            int digit = 0;
            if (h >= '0' && h <= '9') digit = h - '0';
            else if (h >= 'a' && h <= 'f') digit = h - 'a' + 10;
            else if (h >= 'A' && h <= 'F') digit = h - 'A' + 10;
            else return false;
            value = value * 16 + digit;
        }
        channel[c] = static_cast<float>(value) / 255.0f;
    }
    out = Color{channel[0], channel[1], channel[2], 1};
    return true;
}

std::vector<Color> LayoutReader::Colors(std::string_view key) const {
    std::vector<Color> out;
    const std::vector<std::string> texts = Texts(key);
    // Callers can count on at least one colour in the result.
    if (texts.empty()) Fail(Field(key) + ": expected at least one colour");
    for (std::size_t i = 0; i < texts.size(); ++i) {
        Color c;
        if (!ParseColor(texts[i], c))
            Fail(Field(key) + ": item " + std::to_string(i) + ": expected a colour \"#RRGGBB\", got " + Quote(texts[i]));
        out.push_back(c);
    }
    return out;
}

// The second number, a z coordinate, ends up in the vec2's y.
vec2 LayoutReader::Pair(std::string_view key) const {
    const std::vector<float> v = Numbers(key);
    if (v.size() != 2) Fail(Field(key) + ": expected [x, z], got " + std::to_string(v.size()) + " numbers");
    return {v[0], v[1]};
}

// The result is a position in choices, so reordering that list changes what callers receive. The
// fallback is returned as given and need not be a valid position.
int LayoutReader::Choice(std::string_view key, std::initializer_list<std::string_view> choices, int fallback) const {
    if (!Has(key)) return fallback;
    const std::string v = Text(key);
    int index = 0;
    for (std::string_view c : choices) {
        if (c == v) return index;
        ++index;
    }
    std::string list;
    for (std::string_view c : choices) list += (list.empty() ? "" : ", ") + std::string(c);
    Fail(Field(key) + ": " + Quote(v) + " is not one of " + list);
}

}  // namespace sr
