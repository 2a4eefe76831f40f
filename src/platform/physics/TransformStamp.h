#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace sr {

class GameObject;

// Remembers the local position, rotation and scale of an object and of each
// parent above it, so that "has it moved?" costs a few comparisons instead
// of rebuilding its world matrix, for the thousands of static colliders
// checked every physics step. The object's own level is kept inline, as most
// city colliders sit at the root.
class TransformStamp {
public:
    // Compares the chain from `object` up to (not including) `stop`, or to
    // the root, with the stamp; records it and returns true if it differs.
    bool Update(const GameObject& object, const GameObject* stop = nullptr);
    // Whether `object`'s own level still matches the stamp (its parents unseen).
    bool SameLevel(const GameObject& object) const { return Matches(own_, object); }
    // Whether the last Update found other objects on the chain (a move
    // under another parent somewhere on it), not only other poses.
    bool relinked() const { return relinked_; }

private:
    struct Level {
        const GameObject* object = nullptr;
        vec3 position{0};
        quat rotation{1, 0, 0, 0};
        vec3 scale{1};
    };
    static bool Matches(const Level& level, const GameObject& o);
    static Level Of(const GameObject& o);

    Level own_;
    std::vector<Level> parents_;
    bool relinked_ = false;
};

}  // namespace sr
