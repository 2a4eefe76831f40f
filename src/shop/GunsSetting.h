#pragma once

#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace sr {

class GameObject;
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

// One gun on sale: the weapon number the player's character carries for it
// in the city, its price, its display model in the shop and its stats.
struct GunsSetting {
    static constexpr std::string_view kTypeName = "GunsSetting";
    static void Reflect(TypeBuilder<GunsSetting>& t);

    int PlayerGunIndex = 0;
    std::string gunName = "Tec-9";
    int gunCashPrice = 20000;
    Ref<GameObject> GunPrefeb;
    GunsSpecs gunSpecs;
    // Owned; set in data for a gun every player owns from the start.
    bool Bought = false;
};

}  // namespace sr
