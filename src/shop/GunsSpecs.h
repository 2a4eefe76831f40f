#pragma once

#include <string_view>

namespace sr {

template <class T>
class TypeBuilder;

// A gun's three stats as the shop's bars show them: each bar is filled by
// its value limited to 0..1, so anything from 1 up reads as a full bar.
struct GunsSpecs {
    static constexpr std::string_view kTypeName = "GunsSpecs";
    static void Reflect(TypeBuilder<GunsSpecs>& t);

    float demage = 15;
    float stability = 1000;
    float scope = 10;
};

}  // namespace sr
