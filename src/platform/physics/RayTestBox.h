#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

class btBoxShape;

namespace sr {

// Bullet's ray test of one box collider (what btCollisionWorld::rayTestSingle
// does for a box, through its default sub-simplex cast), step for step and
// float for float, without the virtual calls and the point shape's
// normalising on every step: the same hit, to the bit, reaches `callback`.
// That is Bullet's default cast; a callback asking for its GJK cast instead
// (kF_UseGjkConvexCastRaytest) belongs with rayTestSingle.
void RayTestBox(const btTransform& rayFrom, const btTransform& rayTo, const btCollisionObject& object,
                const btBoxShape& box, const btTransform& at, btCollisionWorld::RayResultCallback& callback);

}  // namespace sr
