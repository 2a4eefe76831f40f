#pragma once

#include "platform/core/Math.h"

class btCollisionObject;
class btCollisionWorld;
class btConvexShape;

namespace sr {

class GameObject;

struct SweepHit {
    bool hit = false;
    float fraction = 1;  // of the way from start to end
    vec3 point{0};
    vec3 normal{0};      // facing the moving shape
};

// Moves an upright convex shape through a Bullet world for a character
// controller. Triggers, the controller's own object and everything below
// its object are ignored; so are surfaces the motion leaves or grazes, so a
// shape resting against a wall can slide along it.
class CapsuleSweeper {
public:
    CapsuleSweeper(btCollisionWorld& world, const btConvexShape& shape, const btCollisionObject& self,
                   const GameObject& owner);

    // The first thing met moving the shape's centre from `from` to `to`.
    SweepHit Sweep(vec3 from, vec3 to) const;
    // A centre near `center` where the shape overlaps nothing (a few pushes
    // along the deepest contact), for a shape that was placed overlapping.
    vec3 Depenetrate(vec3 center) const;
    // The normal of the surface at a sweep hit, probed by a short ray just
    // beyond the contact: the top of a step rather than its rounded edge.
    vec3 SurfaceNormal(const SweepHit& hit, vec3 center) const;

    bool Ignores(const btCollisionObject* object) const;

private:
    btCollisionWorld& world_;
    const btConvexShape& shape_;
    const btCollisionObject& self_;
    const GameObject& owner_;
};

}  // namespace sr
