#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace sr {

class GameObject;

// Remembers the local position, rotation and scale of an object and of each
// parent above it, so that "has it moved?" costs a few comparisons instead
// of rebuilding its world matrix, for the thousands of static colliders
// checked every physics step.
class TransformStamp {
public:
    // Compares the chain from `object` up to (not including) `stop`, or to
    // the root, with the stamp; records it and returns true if it differs.
    bool Update(const GameObject& object, const GameObject* stop = nullptr);

private:
    struct Level {
        const GameObject* object;
        vec3 position;
        quat rotation;
        vec3 scale;
    };
    std::vector<Level> levels_;
};

}  // namespace sr
