/*
 * Turns a coordinate into name text, dropping the decimal within 5 mm of a whole number: 90.004
 * gives "90".
 */
#include "city/LayoutNames.h"

#include <cmath>
#include <cstdio>

namespace sr {

std::string LayoutNames::Number(float v) {
    char text[32];
    if (std::abs(v - std::round(v)) < 0.005f) std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(v)));
    else std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

}  // namespace sr
