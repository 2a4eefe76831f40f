/*
 * Registers the fields of a shop entry and of its stat block by name, with the stats nested as one
 * field of the entry.
 */
#include "shop/GunsSetting.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void GunsSpecs::Reflect(TypeBuilder<GunsSpecs>& t) {
    t.field("demage", &GunsSpecs::demage).field("stability", &GunsSpecs::stability).field("scope", &GunsSpecs::scope);
}

// Bought is a field too, so the data can mark a gun as owned from the start; GunsSelection sets it
// but never clears it.
void GunsSetting::Reflect(TypeBuilder<GunsSetting>& t) {
    t.field("PlayerGunIndex", &GunsSetting::PlayerGunIndex)
        .field("gunName", &GunsSetting::gunName)
        .field("gunCashPrice", &GunsSetting::gunCashPrice)
        .field("GunPrefeb", &GunsSetting::GunPrefeb)
        .field("gunSpecs", &GunsSetting::gunSpecs)
        .field("Bought", &GunsSetting::Bought);
}

}  // namespace sr
