#pragma once

#include "platform/geometry/Primitives.h"
#include "platform/nav/NavInputGeometry.h"
#include "support/TempDir.h"

#include <glm/gtc/matrix_transform.hpp>


namespace sr::test {

// Triangle soups to bake from, built the way scene geometry arrives: unit
// primitives moved into the world.
inline void AddBox(NavInputGeometry& g, vec3 center, vec3 size) {
    g.AddMesh(Primitives::Box(size), glm::translate(glm::mat4(1), center));
}

// A 20 x 20 m slab whose top is y = 0, centred on the origin.
inline NavInputGeometry Floor(float size = 20) {
    NavInputGeometry g;
    AddBox(g, vec3(0, -0.5f, 0), vec3(size, 1, size));
    return g;
}

// The floor with a wall 3 m high along x = 0 from z = -8 to the far edge:
// the only way from -x to +x is the gap at its near end.
inline NavInputGeometry FloorWithWall() {
    NavInputGeometry g = Floor();
    AddBox(g, vec3(0, 1.5f, 1), vec3(0.4f, 3, 18));
    return g;
}

}  // namespace sr::test
