/*
 * Swings a blow at what stands around the origin. Attack checks the cooldown, flattens the
 * direction to the ground plane, gathers the objects in reach and sends a hit to those inside the
 * arc.
 */
#include "kits/shooter/MeleeWeapon.h"

#include "kits/shooter/HitReceiver.h"
#include "kits/shooter/HitTargets.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

#include <cmath>

namespace sr {

void MeleeWeapon::Reflect(TypeBuilder<MeleeWeapon>& t) {
    t.base<Weapon>()
        .field("damage", &MeleeWeapon::damage)
        .field("reach", &MeleeWeapon::reach)
        .field("arc", &MeleeWeapon::arc)
        .field("cooldown", &MeleeWeapon::cooldown)
        .field("hitMask", &MeleeWeapon::hitMask);
}

bool MeleeWeapon::Attack(vec3 origin, vec3 direction) {
    if (!isActiveAndEnabled()) return false;
    const double now = world().time().time;
    if (now < nextSwingTime_) return false;
    nextSwingTime_ = now + cooldown;
    vec3 facing(direction.x, 0, direction.z);
    if (glm::length(facing) < 1e-4f) return false;
    facing = glm::normalize(facing);
    // Comparing cosines spares an angle per target: an arc of 100 gives cos 50, about 0.64, so a
    // target 60 degrees off, at 0.5, is passed over.
    const float cosHalf = std::cos(glm::radians(arc * 0.5f));
    GameObject& attacker = owner();
    for (GameObject* target : HitTargets::Near(origin, reach, hitMask, &attacker)) {
        vec3 to = target->transform().position() - origin;
        to.y = 0;
        const float length = glm::length(to);
        // A target straight above or below the origin has no bearing and counts as inside the arc.
        if (length > 1e-4f && glm::dot(to / length, facing) < cosHalf) continue;
        HitReceiver::Send(*target, HitRecord{DamageFor(damage), target->transform().position(), facing, &attacker});
    }
    return true;
}

}  // namespace sr
