#pragma once

#include "platform/core/Math.h"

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
    // Whether `object` is `root` or below it.
    static bool IsWithin(const GameObject& object, const GameObject& root);
};

}  // namespace sr
