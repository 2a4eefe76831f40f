/*
 * Tells whether a sphere touches a Bullet shape placed at a given pose. Boxes, spheres and
 * capsules are measured in the shape's own space, concave shapes triangle by triangle, and other
 * shapes by their world bounding box. The tests compare squared distances, which avoids square
 * roots, and count exact contact as touching.
 */
#include "platform/physics/ShapeOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>

namespace sr {

namespace {

// Projects p on the line and clamps to the ends. From (0,0,0) to (4,0,0) with p (6,1,0), t is
// 24/16 = 1.5, clamped to 1, giving (4,0,0). A segment of zero length yields a.
btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
    btVector3 ab = b - a;
    btScalar len2 = ab.length2();
    btScalar t = len2 > 0 ? std::clamp((p - a).dot(ab) / len2, btScalar(0), btScalar(1)) : btScalar(0);
    return a + ab * t;
}

// Closest point of triangle abc to p (Ericson, Real-Time Collision Detection 5.1.5).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
    btVector3 ab = b - a, ac = c - a, ap = p - a;
    btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    btVector3 bp = p - b;
    btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    btScalar vc = d1 * d4 - d3 * d2;
    // On edge ab, d1 - d3 is the squared edge length. With a (0,0,0), b (4,0,0), c (0,4,0) and p
    // (1,-1,0), d1 is 4 and d3 is -12, so the result is a quarter along: (1,0,0).
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    btVector3 cp = p - c;
    btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // Only points above or below the face get here. va, vb and vc are the unscaled weights of a, b
    // and c; dividing by their sum makes them add up to 1.
    btScalar denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Bullet's callback returns nothing and so cannot end the walk; once touched is set, later
// triangles skip the distance work.
class SphereTriangles : public btTriangleCallback {
public:
    SphereTriangles(const btVector3& c, btScalar r) : center_(c), radius2_(r * r) {}
    void processTriangle(btVector3* t, int, int) override {
        if (!touched && (ClosestOnTriangle(center_, t[0], t[1], t[2]) - center_).length2() <= radius2_) touched = true;
    }
    bool touched = false;

private:
    btVector3 center_;
    btScalar radius2_;
};

}  // namespace

bool SphereTouchesShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& center,
                        btScalar radius) {
    // A pose only rotates and moves, so distances, and with them the radius, hold unchanged in
    // local space.
    btVector3 local = pose.invXform(center);
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            // A centre inside the box clamps to itself, giving distance zero and a touch.
            btVector3 nearest(std::clamp(local.x(), -half.x(), half.x()), std::clamp(local.y(), -half.y(), half.y()),
                              std::clamp(local.z(), -half.z(), half.z()));
            return (nearest - local).length2() <= radius * radius;
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return local.length2() <= reach * reach;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            btVector3 tip(0, 0, 0);
            // The half height leaves out the round caps, so the capsule is this segment thickened
            // by its radius.
            tip[capsule.getUpAxis()] = capsule.getHalfHeight();
            btScalar reach = radius + capsule.getRadius();
            return (ClosestOnSegment(local, -tip, tip) - local).length2() <= reach * reach;
        }
        default: break;
    }
    if (shape.isConcave()) {
        SphereTriangles triangles(local, radius);
        btVector3 r(radius, radius, radius);
        // The box around the sphere only narrows down the triangles; its corners reach past the
        // sphere, so each one is still measured.
        static_cast<const btConcaveShape&>(shape).processAllTriangles(&triangles, local - r, local + r);
        return triangles.touched;
    }
    btVector3 min, max;
    // getAabb answers in world axes, hence center and not local. The box can be larger than the
    // shape, so true may mean only that the box was reached.
    shape.getAabb(pose, min, max);
    btVector3 nearest(std::clamp(center.x(), min.x(), max.x()), std::clamp(center.y(), min.y(), max.y()),
                      std::clamp(center.z(), min.z(), max.z()));
    return (nearest - center).length2() <= radius * radius;
}

}  // namespace sr
