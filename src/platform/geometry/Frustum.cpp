#include "platform/geometry/Frustum.h"

#include <cmath>

namespace sr {

FrustumPlanes Frustum::PlanesFromMatrix(const glm::mat4& m) {
    // Each clip plane is the last row of the matrix plus or minus another
    // (glm stores columns, so row i is m[c][i]).
    auto row = [&](int i) { return vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    const vec4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    FrustumPlanes planes;
    for (int i = 0; i < 6; ++i) {
        float length = glm::length(vec3(raw[i]));
        planes[i] = Plane{vec3(raw[i]) / length, raw[i].w / length};
    }
    return planes;
}

bool Frustum::TestPlanesAABB(const FrustumPlanes& planes, const Bounds& b) {
    for (const Plane& p : planes) {
        // The corner furthest along the normal: if even it is behind, all are.
        vec3 corner(p.normal.x >= 0 ? b.max.x : b.min.x, p.normal.y >= 0 ? b.max.y : b.min.y,
                    p.normal.z >= 0 ? b.max.z : b.min.z);
        // Planes taken from a projection carry its rounding, which grows with
        // the distance: allow for it so that touching stays touching.
        if (p.GetDistanceToPoint(corner) < -1e-4f * (1 + std::abs(p.distance))) return false;
    }
    return true;
}

Bounds Frustum::TransformBounds(const Bounds& b, const glm::mat4& t) {
    if (b.empty()) return b;
    vec3 centre = vec3(t * vec4(b.center(), 1));
    vec3 e = b.extents();
    vec3 extents = glm::abs(vec3(t[0])) * e.x + glm::abs(vec3(t[1])) * e.y + glm::abs(vec3(t[2])) * e.z;
    return {centre - extents, centre + extents};
}

}  // namespace sr
