#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sr {

using glm::quat;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Colour with components in 0..1, alpha last.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

// Euler angles in degrees: roll about z first, then pitch about x, then yaw
// about y. A positive pitch tips the forward axis down, a positive yaw turns
// it to the right seen from above.
quat EulerToQuat(vec3 degrees);
// The inverse of EulerToQuat, each angle in [0, 360).
vec3 QuatToEuler(quat rotation);

}  // namespace sr
