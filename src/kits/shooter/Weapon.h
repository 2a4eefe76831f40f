#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sr {

// A weapon a character carries, usually on a child object of the character
// that is shown while the weapon is equipped. Each kind decides what an
// attack does; every kind reports what it hit with a HitRecord.
class Weapon : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Weapon";
    static void Reflect(TypeBuilder<Weapon>& t);

    // Attacks from `origin` along `direction` (a unit vector, world space).
    // Returns whether the attack went off (not cooling down, not empty).
    virtual bool Attack(vec3 origin, vec3 direction) = 0;
    virtual void Reload() {}
    // The scope's field of view in degrees when aiming with this weapon; 0
    // for a weapon without a scope.
    virtual float zoomFieldOfView() const { return 0; }

    // The character holding the weapon: the nearest ancestor (or the
    // object itself) that has a health component, else the top object.
    GameObject& owner() const;
    // `base` damage as the holder deals it (CharacterHealth::damageFactor).
    float DamageFor(float base) const;

protected:
    Weapon() = default;
};

}  // namespace sr
