#pragma once

#include "platform/geometry/MeshData.h"

namespace sr {

// Low-poly models composed of primitives, each with named parts and vertex
// colours (see MeshData): the parts a material should colour carry a full
// tint, the rest keep their own colour.
//
// | name   | size and pivot                     | parts (tinted ones starred)            |
// |--------|------------------------------------|----------------------------------------|
// | person | 1.8 m tall, feet at y = 0, faces +z | legs, torso*, arms* (hands skin), head, hair |
// | car    | 1.9 x 1.5 x 4.2 m, wheels on y = 0, faces +z | body*, windows, wheels, lights |
// | gun    | 0.6 m long, pivot at the grip, barrel along +z | body*, barrel, grip               |
class Models {
public:
    static MeshData Person();
    static MeshData Car();
    static MeshData Gun();
};

}  // namespace sr
