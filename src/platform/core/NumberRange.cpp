/*
 * Tests a number against a range whose two ends can each be open or closed, words that range for
 * messages, and raises the FieldError for a number outside it.
 */
#include "platform/core/NumberRange.h"

namespace sr {

bool NumberRange::Holds(double value) const {
    // NaN fails both comparisons, so it is outside whatever the ends are.
    const bool aboveMin = minIncluded ? value >= min : value > min;
    const bool belowMax = maxIncluded ? value <= max : value < max;
    return aboveMin && belowMax;
}

std::string NumberRange::Describe() const {
    const bool bounded = max != std::numeric_limits<double>::infinity();
    std::string text;
    if (bounded && minIncluded && maxIncluded) return text.append(ToText(min)).append("..").append(ToText(max));
    // Ends of 0 included and 5 excluded give "0 or more and less than 5".
    if (minIncluded) text.append(ToText(min)).append(" or more");
    else text.append("more than ").append(ToText(min));
    if (bounded) text.append(" and ").append(maxIncluded ? "at most " : "less than ").append(ToText(max));
    return text;
}

void NumberRange::Refuse(const std::string& shown) const {
    std::string message = "expected a number ";
    message.append(Describe()).append(", got ").append(shown);
    throw FieldError(message);
}

}  // namespace sr
