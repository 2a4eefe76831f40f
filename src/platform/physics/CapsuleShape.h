#pragma once

#include "platform/core/Math.h"

#include <memory>

class btCapsuleShape;
class btConvexShape;
class btTransform;
class btVector3;

namespace sr {

// A Bullet capsule `height` long end to end and `radius` thick along `axis`
// (0, 1, 2), scaled by `scale`: the axis's scale stretches the length, the
// larger of the other two the radius.
std::unique_ptr<btConvexShape> MakeCapsuleShape(float radius, float height, int axis, vec3 scale);

// The least distance between capsule `b` at `tb` and the room capsule `a`
// sweeps moving from `ta` by `motion` without turning (negative where they
// overlap), in double precision. A capsule whose collision margin is not its
// radius (Bullet lets a scaled or hand-built one drift) has no such closed
// form here: it gives -infinity, "may touch".
double SweptCapsuleGap(const btCapsuleShape& a, const btTransform& ta, const btVector3& motion, const btCapsuleShape& b,
                       const btTransform& tb);

// Whether capsule `a`, moving from `ta` by `motion` without turning, can
// touch capsule `b` at `tb` only side by side while drawing away from it or
// passing along it: both stand upright, their straight parts overlap in
// height by a centimetre all the way, so any contact between them faces
// straight across, and the motion never closes the gap across. False
// wherever that is not plain (tilted, too close to tell, margins drifted).
bool CapsuleSweepOnlyParts(const btCapsuleShape& a, const btTransform& ta, const btVector3& motion,
                           const btCapsuleShape& b, const btTransform& tb);

}  // namespace sr
