#pragma once

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

#include <cstdint>
#include <vector>

namespace sr {

class GameObject;

// Area queries for blows and blasts.
class HitTargets {
public:
    // Every object with hit receivers that has a collider (or a collider
    // below it) within `radius` of `center`, each once, leaving out
    // `ignore` and everything under it.
    static std::vector<GameObject*> Near(vec3 center, float radius, std::uint32_t mask, const GameObject* ignore);
    // The nearest solid collider along the ray that is not `ignore` or
    // below it. Asks for the nearest hit first, which lets the broadphase
    // drop everything beyond it, and lists every hit only when the nearest
    // belongs to `ignore`.
    static bool FirstHit(vec3 origin, vec3 direction, float range, std::uint32_t mask, const GameObject* ignore,
                         RaycastHit& hit);
    // What a bullet from `origin` meets first: the solid collider it starts
    // inside (a walker pressed against the gun, a wall it is pushed into),
    // which a ray would leave unseen, else FirstHit's.
    static bool ShotHit(vec3 origin, vec3 direction, float range, std::uint32_t mask, const GameObject* ignore,
                        RaycastHit& hit);
    // Whether `object` is `root` or below it.
    static bool IsWithin(const GameObject& object, const GameObject& root);
};

}  // namespace sr
