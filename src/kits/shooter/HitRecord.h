#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace sr {

class GameObject;

// What one hit did: sent by every weapon (bullet, blast, blow) to what it hit.
struct HitRecord {
    float damage = 0;
    vec3 point{0};             // world position of the hit
    vec3 direction{0, 0, 1};   // unit vector the hit travelled along
    Ref<GameObject> attacker;  // the character that dealt it; may be empty
};

}  // namespace sr
