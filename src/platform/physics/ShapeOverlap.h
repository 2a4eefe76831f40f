#pragma once

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace sr {

// Whether a sphere (world centre and radius) touches or lies inside a Bullet
// shape placed at `pose`: exact for boxes, spheres and capsules, by triangle
// for meshes (their surface only), by bounding box for anything else.
bool SphereTouchesShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                        btScalar radius);

}  // namespace sr
