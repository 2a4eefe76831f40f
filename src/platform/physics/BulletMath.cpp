/*
 * Splits a world matrix into position, rotation and scale.
 */
#include "platform/physics/BulletMath.h"

namespace sr {

Pose PoseOf(const glm::mat4& m) {
    Pose p;
    p.position = vec3(m[3]);
    glm::mat3 basis(m);
    for (int i = 0; i < 3; ++i) {
        p.scale[i] = glm::length(basis[i]);
        // A collapsed axis keeps its near-zero column, which avoids dividing by zero.
        if (p.scale[i] > 1e-12f) basis[i] /= p.scale[i];
    }
    p.rotation = glm::normalize(glm::quat_cast(basis));
    return p;
}

}  // namespace sr
