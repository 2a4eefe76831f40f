#pragma once

namespace sr {

// The city's gun shop entrance.
class GunStore {
public:
    // Process-wide: set when the entrance sends the player to the gun shop
    // scene, so the city's next start places the player at the shop's door;
    // the side's director clears it when it does so.
    static inline bool isVisitGunStore = false;
};

}  // namespace sr
