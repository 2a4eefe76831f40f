#pragma once

#include "platform/geometry/MeshData.h"

namespace sr {

// The unit primitives, centred like a common engine's built-in ones so that
// scene data written with those sizes in mind looks the same here:
//
// | name     | shape                                                         |
// |----------|---------------------------------------------------------------|
// | box      | 1 x 1 x 1, centred at the origin                              |
// | plane    | 10 x 10 on y = 0, facing +y                                   |
// | cylinder | radius 0.5, height 2 along y, centred (y from -1 to 1)        |
// | sphere   | radius 0.5, centred                                           |
// | capsule  | radius 0.5, height 2 along y (caps included), centred         |
// | wedge    | a ramp filling the unit box: flat bottom, vertical back face  |
// |          | at z = -0.5, sloping down to the front bottom edge (z = 0.5)  |
//
// Every builder fills positions, normals, uvs and indices and the bounds.
// They are low-poly on purpose: the city is drawn faceted.
class Primitives {
public:
    static MeshData Box(vec3 size = vec3(1));
    static MeshData Plane(float size = 10);
    static MeshData Cylinder(float radius = 0.5f, float height = 2, int segments = 16);
    static MeshData Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
    static MeshData Capsule(float radius = 0.5f, float height = 2, int segments = 16, int capRings = 4);
    static MeshData Wedge();
};

}  // namespace sr
