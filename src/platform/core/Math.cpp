/*
 * Converts between Euler angles in degrees and quaternions, using the same YXZ order both ways.
 */
#include "platform/core/Math.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include <cmath>

namespace sr {

quat EulerToQuat(vec3 degrees) {
    vec3 r = glm::radians(degrees);
    // The rightmost factor acts first, so the product applies z, then x, then y.
    return glm::angleAxis(r.y, vec3(0, 1, 0)) * glm::angleAxis(r.x, vec3(1, 0, 0)) *
           glm::angleAxis(r.z, vec3(0, 0, 1));
}

vec3 QuatToEuler(quat rotation) {
    float yaw, pitch, roll;
    glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(rotation)), yaw, pitch, roll);
    vec3 degrees = glm::degrees(vec3(pitch, yaw, roll));
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign: -90 stays -90 and then becomes 270.
        float a = std::fmod(degrees[i], 360.0f);
        if (a < 0) a += 360.0f;
        // Snap values that round-trip to 360 back to 0 so snapshots stay stable.
        if (a > 359.9995f) a = 0;
        degrees[i] = std::abs(a) < 5e-4f ? 0.0f : a;
    }
    return degrees;
}

}  // namespace sr
