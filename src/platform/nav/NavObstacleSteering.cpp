#include "platform/nav/NavObstacleSteering.h"

#include <algorithm>
#include <cmath>

namespace sr {
namespace {

// Closer than this to heading straight at the middle counts as straight at it.
constexpr float kStraightAhead = 1e-4f;
// Passes through the steering again so a turn away from one obstacle does
// not lead into its neighbour (the two halves of a body).
constexpr int kPasses = 3;

vec2 Flat(vec3 v) { return {v.x, v.z}; }
float Cross(vec2 a, vec2 b) { return a.x * b.y - a.y * b.x; }
vec2 Rotate(vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Overlaps(float bottomA, float heightA, float bottomB, float heightB) {
    return bottomA < bottomB + heightB && bottomB < bottomA + heightA;
}

}  // namespace

vec3 NavObstacleSteering::Step(vec3 from, vec3 to, float radius, float height, float lookAhead,
                               const std::vector<Circle>& obstacles) {
    const vec2 start = Flat(from);
    vec2 end = Flat(to);
    const float length = glm::length(end - start);
    for (int pass = 0; pass < kPasses; ++pass) {
        bool turned = false;
        for (const Circle& o : obstacles) {
            if (!Overlaps(from.y, height, o.bottom, o.height)) continue;
            const float reach = radius + o.radius;
            const vec2 middle = Flat(o.center);
            const vec2 toMiddle = middle - start;
            const float distance = glm::length(toMiddle);
            if (length > 1e-6f) {
                const vec2 heading = (end - start) / length;
                const float ahead = glm::dot(toMiddle, heading);
                const float aside = Cross(heading, toMiddle);  // > 0: the obstacle lies to the left
                // How far along the heading the reach begins.
                const float entry = ahead - std::sqrt(std::max(reach * reach - aside * aside, 0.0f));
                // A step along a tangent already (a turn before) is left as it is.
                if (ahead > 0 && std::abs(aside) < reach - 1e-4f && entry < lookAhead) {
                    // Rotating the line to the middle clockwise passes it on the right.
                    const float turn = aside >= -kStraightAhead ? -1.0f : 1.0f;
                    const vec2 axis = toMiddle / std::max(distance, 1e-6f);
                    const float angle = distance > reach ? std::asin(reach / distance) : glm::half_pi<float>();
                    end = start + Rotate(axis, turn * angle) * length;
                    turned = true;
                }
            }
            const vec2 out = end - middle;
            if (const float d = glm::length(out); d < reach) {
                end = middle + (d > 1e-6f ? out / d : vec2(1, 0)) * reach;
                turned = true;
            }
        }
        if (!turned) break;
    }
    return {end.x, to.y, end.y};
}

}  // namespace sr
