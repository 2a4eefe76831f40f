#include "platform/physics/CapsuleShape.h"

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <LinearMath/btTransform.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sr {

std::unique_ptr<btConvexShape> MakeCapsuleShape(float radius, float height, int axis, vec3 scale) {
    vec3 s = glm::abs(scale);
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::max(std::abs(radius) * across, 1e-4f);
    // Bullet's length leaves out the caps: height 2 with radius 0.5, unscaled, gives 1, and height
    // 0.8 gives 0.
    float cylinder = std::max(std::abs(height) * s[axis] - 2 * r, 0.0f);
    switch (axis) {
        case 0: return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 2: return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default: return std::make_unique<btCapsuleShape>(r, cylinder);
    }
}

namespace {

using dvec3 = glm::dvec3;

struct Segment {
    dvec3 from, to;
};

dvec3 ToDouble(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

Segment CoreSegment(const btCapsuleShape& shape, const btTransform& t) {
    const dvec3 half = ToDouble(t.getBasis().getColumn(shape.getUpAxis())) * double(shape.getHalfHeight());
    const dvec3 origin = ToDouble(t.getOrigin());
    return {origin - half, origin + half};
}

// The least distance between two segments (closest points clamped to both).
double SegmentDistance(const Segment& p, const Segment& q) {
    const dvec3 d1 = p.to - p.from, d2 = q.to - q.from, r = p.from - q.from;
    const double a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    if (a <= 0 && e <= 0) return glm::length(r);
    double s = 0, t = 0;
    if (a <= 0) {
        t = std::clamp(f / e, 0.0, 1.0);
    } else {
        const double c = glm::dot(d1, r);
        if (e <= 0) {
            s = std::clamp(-c / a, 0.0, 1.0);
        } else {
            const double b = glm::dot(d1, d2), denominator = a * e - b * b;
            s = denominator > 0 ? std::clamp((b * f - c * e) / denominator, 0.0, 1.0) : 0.0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0, 1.0);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0, 1.0);
            }
        }
    }
    return glm::length((p.from + d1 * s) - (q.from + d2 * t));
}

// The parallelogram `corner + s u + t v` for s, t in [0, 1].
struct Parallelogram {
    dvec3 corner, u, v;

    // Where `p` falls in the parallelogram's plane, as (s, t); false for a
    // parallelogram flattened to a line.
    bool Coordinates(const dvec3& p, double& s, double& t) const {
        const double uu = glm::dot(u, u), uv = glm::dot(u, v), vv = glm::dot(v, v);
        const double determinant = uu * vv - uv * uv;
        if (determinant <= 1e-12 * uu * vv) return false;
        const dvec3 d = p - corner;
        const double du = glm::dot(d, u), dv = glm::dot(d, v);
        s = (vv * du - uv * dv) / determinant;
        t = (uu * dv - uv * du) / determinant;
        return true;
    }
    bool Inside(const dvec3& p) const {
        double s = 0, t = 0;
        return Coordinates(p, s, t) && s >= 0 && s <= 1 && t >= 0 && t <= 1;
    }
    dvec3 Normal() const { return glm::cross(u, v); }
};

// The least distance between a segment and a parallelogram: along one of its
// edges, from an end of the segment straight onto it, or none where the
// segment passes through it.
double SegmentParallelogramDistance(const Segment& q, const Parallelogram& p) {
    const dvec3 c0 = p.corner, c1 = p.corner + p.u, c2 = c1 + p.v, c3 = p.corner + p.v;
    double best = std::min({SegmentDistance(q, {c0, c1}), SegmentDistance(q, {c1, c2}), SegmentDistance(q, {c2, c3}),
                            SegmentDistance(q, {c3, c0})});
    const dvec3 normal = p.Normal();
    const double area = glm::length(normal);
    if (area <= 0) return best;
    const dvec3 unit = normal / area;
    const double h0 = glm::dot(q.from - c0, unit), h1 = glm::dot(q.to - c0, unit);
    if (p.Inside(q.from - unit * h0)) best = std::min(best, std::abs(h0));
    if (p.Inside(q.to - unit * h1)) best = std::min(best, std::abs(h1));
    if ((h0 <= 0 && h1 >= 0) || (h0 >= 0 && h1 <= 0)) {
        const double along = h0 == h1 ? 0 : h0 / (h0 - h1);
        if (p.Inside(q.from + (q.to - q.from) * along)) return 0;
    }
    return best;
}

bool MarginIsRadius(const btCapsuleShape& shape) { return shape.getMargin() == shape.getRadius(); }

// Whether a capsule's straight part stands within a hair of the world's
// vertical.
bool Upright(const btCapsuleShape& shape, const btTransform& t) {
    constexpr btScalar kTilt = 1e-6f;
    const btVector3 axis = t.getBasis().getColumn(shape.getUpAxis());
    return std::abs(axis.x()) <= kTilt && std::abs(axis.z()) <= kTilt;
}

// How far two height ranges overlap (negative for a gap between them).
double HeightOverlap(const Segment& p, const Segment& q) {
    const auto [pLow, pHigh] = std::minmax(p.from.y, p.to.y);
    const auto [qLow, qHigh] = std::minmax(q.from.y, q.to.y);
    return std::min(pHigh, qHigh) - std::max(pLow, qLow);
}

}  // namespace

double SweptCapsuleGap(const btCapsuleShape& a, const btTransform& ta, const btVector3& motion, const btCapsuleShape& b,
                       const btTransform& tb) {
    if (!MarginIsRadius(a) || !MarginIsRadius(b)) return -std::numeric_limits<double>::infinity();
    const Segment moving = CoreSegment(a, ta);
    const Parallelogram swept{moving.from, moving.to - moving.from, ToDouble(motion)};
    return SegmentParallelogramDistance(CoreSegment(b, tb), swept) - double(a.getRadius()) - double(b.getRadius());
}

bool CapsuleSweepOnlyParts(const btCapsuleShape& a, const btTransform& ta, const btVector3& motion,
                           const btCapsuleShape& b, const btTransform& tb) {
    // Cores this far apart across keep Bullet's contact normal on the line
    // between them, well clear of its deep-penetration fallback.
    constexpr double kClearAcross = 0.05;
    constexpr double kHeightOverlap = 0.01;
    if (!MarginIsRadius(a) || !MarginIsRadius(b) || !Upright(a, ta) || !Upright(b, tb)) return false;
    const Segment start = CoreSegment(a, ta), other = CoreSegment(b, tb);
    const dvec3 move = ToDouble(motion);
    const Segment end{start.from + move, start.to + move};
    if (HeightOverlap(start, other) < kHeightOverlap || HeightOverlap(end, other) < kHeightOverlap) return false;
    const glm::dvec2 across(ta.getOrigin().x() - tb.getOrigin().x(), ta.getOrigin().z() - tb.getOrigin().z());
    return glm::length(across) >= kClearAcross && glm::dot(across, glm::dvec2(move.x, move.z)) >= 0;
}

}  // namespace sr
