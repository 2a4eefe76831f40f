/*
 * Finds the player's character: the game's own binding answers first, then the remembered tagged
 * object, and a search of the world comes last.
 */
#include "kits/shooter/ShooterHooks.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace sr {

GameObject* ShooterHooks::Player() const {
    if (playerBinding)
        if (GameObject* bound = playerBinding()) return bound;
    GameObject* known = tagged_.get();
    // A remembered player has its tag checked again, while a remembered null holds just for the
    // frame it was found in.
    if (taggedVersion_ == world_.structureVersion() &&
        (known ? known->CompareTag("Player") : taggedFrame_ == world_.time().frameCount))
        return known;
    GameObject* found = nullptr;
    world_.ForEachObject(
        [&](GameObject& o) {
            if (!o.CompareTag("Player")) return true;
            found = &o;
            return false;
        },
        true);
    tagged_ = found;
    taggedVersion_ = world_.structureVersion();
    taggedFrame_ = world_.time().frameCount;
    return found;
}

}  // namespace sr
