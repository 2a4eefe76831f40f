#pragma once

#include "platform/physics/TransformStamp.h"

#include <cstdint>

namespace sr {

class GameObject;

// The chain of parents above the colliders that share one parent object.
// A city hangs thousands of static colliders under a few hundred parents;
// each physics step asks every one of them whether it moved, and comparing
// the whole chain for each is most of that. The watch compares its chain
// once per look, however many colliders ask, and counts the changes it
// finds: a collider that saw the same count when it last compared its own
// chain knows its parents have not moved since.
class ParentWatch {
public:
    // Compares the chain from `parent` to the root with what this watch saw
    // last, at most once per `look` (a number that grows whenever the world
    // may have moved since), and returns how many looks have found it
    // changed.
    std::uint64_t Version(const GameObject& parent, std::uint64_t look);

    int users = 0;  // colliders watching through it

private:
    TransformStamp stamp_;
    std::uint64_t version_ = 0;
    std::uint64_t look_ = 0;
};

}  // namespace sr
