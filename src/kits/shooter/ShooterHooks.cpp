/*
 * Finds the player's object, asking the game's hook before searching the world by tag.
 */
#include "kits/shooter/ShooterHooks.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace sr {

GameObject* ShooterHooks::Player() const {
    if (playerBinding)
        if (GameObject* bound = playerBinding()) return bound;
    GameObject* found = nullptr;
    world_.ForEachObject(
        [&](GameObject& o) {
            // Returning true moves on to the next object; false ends the walk.
            if (!o.CompareTag("Player")) return true;
            found = &o;
            return false;
        },
        true);
    return found;
}

}  // namespace sr
