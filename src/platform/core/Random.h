#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <random>
#include <vector>

namespace sr {

// The game's one random generator. Seeded from the command line (or a test),
// so a run with the same seed makes the same choices.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A float in [0, 1].
    static float value();
    // A point inside the sphere of radius 1.
    static vec3 insideUnitSphere();
    static vec2 insideUnitCircle();
    // One item of a list, each equally likely; the list must not be empty.
    template <class T>
    static const T& Element(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
    }

private:
    static std::mt19937& Engine();
};

}  // namespace sr
