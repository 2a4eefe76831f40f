/*
 * Every draw comes from one shared engine, so results depend on the order of calls as well as the
 * seed.
 */
#include "platform/core/Random.h"

namespace sr {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(12345u);
    return engine;
}

void Random::InitState(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    // Map a 24-bit integer onto [0, 1] so both ends can actually come up.
    float t = float(std::uniform_int_distribution<std::uint32_t>(0, 1u << 24)(Engine())) / float(1u << 24);
    return min + (max - min) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }

vec3 Random::insideUnitSphere() {
    for (;;) {
        // Points in the cube's corners are thrown away and redrawn, which keeps the rest evenly
        // spread.
        vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

vec2 Random::insideUnitCircle() {
    for (;;) {
        vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace sr
