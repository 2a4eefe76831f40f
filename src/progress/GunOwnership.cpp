/*
 * Answers whether the player holds a weapon by turning its number into a shop place and reading
 * the purchase flag stored for that place.
 */
#include "progress/GunOwnership.h"

#include "platform/store/Prefs.h"

namespace sr {

std::string GunOwnership::Key(int shopPlace) {
    std::string key = "BoughtGun";
    key += std::to_string(shopPlace);
    return key;
}

int GunOwnership::ShopPlace(int weaponNumber) {
    for (int place = 0; place < static_cast<int>(kShopWeapons.size()); ++place)
        if (kShopWeapons[place] == weaponNumber) return place;
    return -1;
}

bool GunOwnership::Owned(int weaponNumber) {
    if (weaponNumber == kBat) return true;
    const int place = ShopPlace(weaponNumber);
    // Numbers the shop does not list count as not owned; weapon 8 is at place 6, so its flag is
    // "BoughtGun6".
    if (place < 0) return false;
    return place == kFreeShopPlace || Prefs::GetInt(Key(place)) == 1;
}

}  // namespace sr
