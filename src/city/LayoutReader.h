#pragma once

#include "platform/core/Math.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

// Reads one entry of a city layout file and checks it as it goes: the keys
// it may hold, the kind and range of each value. Every error is a DataError
// naming the file and the entry, e.g.
//   city/siren_row.json: roads: "width": expected a number above 0, got -3
class LayoutReader {
public:
    using Json = nlohmann::json;

    // `where` names the entry ("" for the whole file).
    LayoutReader(const Json& value, std::string file, std::string where);

    const Json& json() const { return value_; }
    const std::string& where() const { return where_; }
    [[noreturn]] void Fail(const std::string& problem) const;

    // The entry must be an object whose keys are all among `known`.
    void Keys(std::initializer_list<std::string_view> known) const;
    bool Has(std::string_view key) const;

    // A key that must be there, or one with a default when it is not.
    LayoutReader Child(std::string_view key) const;
    std::vector<LayoutReader> Items(std::string_view key) const;
    float Number(std::string_view key) const;
    float Number(std::string_view key, float fallback) const;
    // A number that must lie in [min, max].
    float Number(std::string_view key, float fallback, float min, float max) const;
    int Int(std::string_view key, int fallback, int min, int max) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string Text(std::string_view key) const;
    std::string Text(std::string_view key, const std::string& fallback) const;
    std::vector<float> Numbers(std::string_view key) const;
    std::vector<std::string> Texts(std::string_view key) const;
    // "#RRGGBB" colours.
    std::vector<Color> Colors(std::string_view key) const;
    vec2 Pair(std::string_view key) const;
    // One of `choices`, as its position in the list.
    int Choice(std::string_view key, std::initializer_list<std::string_view> choices, int fallback) const;

    static bool ParseColor(std::string_view text, Color& out);

private:
    const Json& At(std::string_view key) const;
    std::string Field(std::string_view key) const;

    const Json& value_;
    std::string file_;
    std::string where_;
};

}  // namespace sr
