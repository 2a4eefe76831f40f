#include "platform/physics/RayTestBox.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <cmath>

namespace sr {

namespace {

constexpr int kMaxIterations = 32;
constexpr btScalar kCloseEnough = 0.0001f;

bool Finite(const btVector3& v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// The support of the ray's point: a sphere without radius or margin, so the
// origin (its margin times the unit direction adds a zero) for every finite
// direction; Bullet's own answer for any other.
btVector3 PointSupport(const btSphereShape& point, const btVector3& direction) {
    return Finite(direction) ? btVector3(0, 0, 0) : point.btSphereShape::localGetSupportingVertex(direction);
}

}  // namespace

void RayTestBox(const btTransform& rayFrom, const btTransform& rayTo, const btCollisionObject& object,
                const btBoxShape& box, const btTransform& at, btCollisionWorld::RayResultCallback& callback) {
    btSphereShape point(0);
    point.setMargin(0);
    btVoronoiSimplexSolver simplex;
    simplex.reset();
    // The box stands still: its "motion" is kept in the sums as Bullet has it.
    const btVector3 r = (rayTo.getOrigin() - rayFrom.getOrigin()) - (at.getOrigin() - at.getOrigin());
    btTransform pointAt = rayFrom, boxAt = at;
    btScalar lambda = 0;
    btVector3 supportPoint = rayFrom(PointSupport(point, -r * rayFrom.getBasis()));
    btVector3 supportBox = at(box.btBoxShape::localGetSupportingVertex(r * at.getBasis()));
    btVector3 v = supportPoint - supportBox;
    btVector3 n(0, 0, 0);
    btScalar dist2 = v.length2();
    int iterations = kMaxIterations;
    while (dist2 > kCloseEnough && iterations--) {
        supportPoint = pointAt(PointSupport(point, -v * pointAt.getBasis()));
        supportBox = boxAt(box.btBoxShape::localGetSupportingVertex(v * boxAt.getBasis()));
        btVector3 w = supportPoint - supportBox;
        const btScalar vDotW = v.dot(w);
        if (lambda > btScalar(1)) return;
        if (vDotW > btScalar(0)) {
            const btScalar vDotR = v.dot(r);
            if (vDotR >= -(SIMD_EPSILON * SIMD_EPSILON)) return;
            lambda = lambda - vDotW / vDotR;
            pointAt.getOrigin().setInterpolate3(rayFrom.getOrigin(), rayTo.getOrigin(), lambda);
            boxAt.getOrigin().setInterpolate3(at.getOrigin(), at.getOrigin(), lambda);
            w = supportPoint - supportBox;
            n = v;
        }
        if (!simplex.inSimplex(w)) simplex.addVertex(w, supportPoint, supportBox);
        dist2 = simplex.closest(v) ? v.length2() : btScalar(0);
    }
    btVector3 normal = n.length2() >= SIMD_EPSILON * SIMD_EPSILON ? n.normalized() : btVector3(0, 0, 0);
    // Moving away from the face it found: no hit (no penetration allowed).
    if (normal.dot(r) >= btScalar(0)) return;
    if (normal.length2() <= btScalar(0.0001) || lambda >= callback.m_closestHitFraction) return;
    normal = rayFrom.getBasis() * normal;
    normal.normalize();
    btCollisionWorld::LocalRayResult hit(&object, nullptr, normal, lambda);
    callback.addSingleResult(hit, true);
}

}  // namespace sr
