/*
 * Steps a 64-bit state by a fixed amount and scrambles it for each draw, so equal seeds give equal
 * sequences.
 */
#include "city/CityRandom.h"

namespace sr {

// Each input has its own multiplier, so swapping a and b gives another generator. Negative
// coordinates go through 32 bits first, which keeps them from sign-extending.
CityRandom CityRandom::For(std::uint64_t seed, int a, int b, int salt) {
    CityRandom mix(seed ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) * 0x9E3779B97F4A7C15ull));
    mix.state_ ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(b)) * 0xC2B2AE3D27D4EB4Full;
    mix.state_ ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(salt)) * 0x165667B19E3779F9ull;
    mix.Next();
    return mix;
}

std::uint64_t CityRandom::Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

float CityRandom::Range(float min, float max) {
    // The top 24 bits: every value a float holds exactly in [0, 1).
    const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24);
    return min + (max - min) * unit;
}

int CityRandom::Range(int min, int maxExclusive) {
    // An empty range draws nothing, so the state stays where it was.
    if (maxExclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(maxExclusive - min);
    return min + static_cast<int>(Next() % span);
}

}  // namespace sr
