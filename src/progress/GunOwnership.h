#pragma once

#include <array>
#include <string>

namespace sr {

// Which of the player's weapons the player owns, and so may take up in the
// city. The gun shop sells weapon kShopWeapons[i] at place i of its list and
// keeps the purchase under "BoughtGun" + i; the pistol at place 0 comes with
// every character, as does the bat (weapon 7), which the shop never sells.
class GunOwnership {
public:
    static constexpr std::array<int, 7> kShopWeapons = {1, 2, 3, 4, 5, 6, 8};
    static constexpr int kBat = 7;
    static constexpr int kFreeShopPlace = 0;

    static std::string Key(int shopPlace);
    // The shop place that sells `weaponNumber`, or -1 when none does.
    static int ShopPlace(int weaponNumber);
    static bool Owned(int weaponNumber);
};

}  // namespace sr
