/*
 * Finds the keys around a time by binary search and blends them linearly.
 */
#include "platform/animation/AnimationTrack.h"

#include <algorithm>

namespace sr {

vec3 AnimationTrack::Sample(float t) const {
    if (times.empty()) return vec3(0);
    if (t <= times.front()) return values.front();
    if (t >= times.back()) return values.back();
    auto next = std::upper_bound(times.begin(), times.end(), t);
    std::size_t i = static_cast<std::size_t>(next - times.begin());
    float span = times[i] - times[i - 1];
    // Keys at 1 and 3 seconds sampled at 1.5 give 0.25, a quarter of the way.
    float u = span > 0 ? (t - times[i - 1]) / span : 1.0f;
    return glm::mix(values[i - 1], values[i], u);
}

}  // namespace sr
