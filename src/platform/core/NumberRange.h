#pragma once

#include "platform/core/TypeInfo.h"

#include <glm/glm.hpp>

#include <charconv>
#include <limits>
#include <string>

namespace sr {

// The values a number field accepts from data beyond being finite: sizes are
// never negative, a field of view lies strictly between 0 and 180 degrees.
// A field with a range checks every number it holds (each of a vector's).
struct NumberRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minIncluded = true;
    bool maxIncluded = true;

    static NumberRange AtLeast(double min) { return {min, std::numeric_limits<double>::infinity(), true, true}; }
    static NumberRange Above(double min) { return {min, std::numeric_limits<double>::infinity(), false, true}; }
    static NumberRange Between(double min, double max) { return {min, max, true, true}; }
    static NumberRange Inside(double min, double max) { return {min, max, false, false}; }

    bool Holds(double value) const;
    // "0 or more", "more than 0", "0..1", "more than 0 and less than 180".
    std::string Describe() const;
    // Throws FieldError naming the range and `value` when it is outside.
    void Check(float value) const { Check(value, static_cast<double>(value)); }
    void Check(double value) const { Check(value, value); }
    void Check(int value) const { Check(value, static_cast<double>(value)); }
    template <glm::length_t N>
    void Check(const glm::vec<N, float, glm::defaultp>& value) const {
        for (glm::length_t i = 0; i < N; ++i) Check(value[i]);
    }

private:
    // `shown` is the value as data gave it, so a float reads 1e+30 rather
    // than as its widening to double.
    template <class N>
    void Check(N shown, double value) const {
        if (!Holds(value)) Refuse(ToText(shown));
    }
    template <class N>
    static std::string ToText(N value);
    [[noreturn]] void Refuse(const std::string& shown) const;
};

template <class N>
std::string NumberRange::ToText(N value) {
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

}  // namespace sr
