#pragma once

#include "platform/core/Ref.h"
#include "shop/GunsSpecs.h"

#include <string>
#include <string_view>

namespace sr {

class GameObject;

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
