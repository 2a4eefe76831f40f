#pragma once

#include "kits/shooter/Weapon.h"

#include <cstdint>

namespace sr {

// A blow: fists, a knife, a bat. Everything with hit receivers within
// `reach` of the attack's origin and inside `arc` degrees of its direction
// (seen from above) is hit once per swing.
class MeleeWeapon : public Weapon {
public:
    static constexpr std::string_view kTypeName = "MeleeWeapon";
    static void Reflect(TypeBuilder<MeleeWeapon>& t);

    float damage = 25;
    float reach = 1.6f;     // metres
    float arc = 100;        // degrees, the whole width of the swing
    float cooldown = 0.6f;  // seconds between swings
    std::uint32_t hitMask = 0xffffffffu;

    bool Attack(vec3 origin, vec3 direction) override;

private:
    double nextSwingTime_ = 0;
};

}  // namespace sr
