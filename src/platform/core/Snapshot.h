#pragma once

#include "platform/core/TypeInfo.h"

namespace sr {

class World;

// The live scene graph as JSON, for --snapshot and for tools that check a run
// from outside: the active scene's name, the clocks, then every root object
// of the loaded scenes ("objects") and of the persistent scene
// ("persistent"), each with its world pose, its components' registered
// fields (references as paths from the scene root, empty ones as null) and
// its children.
Json WriteSnapshot(const World& world);

}  // namespace sr
