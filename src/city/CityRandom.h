#pragma once

#include <cstdint>
#include <vector>

namespace sr {

// The city builder's own random numbers (SplitMix64), seeded from the
// layout: the standard library's distributions differ from one library to
// another and the game's Random is seeded per run, so neither would give
// the same city everywhere. Each place of the city draws from a generator of
// its own (For), so editing one block leaves every other block as it was.
class CityRandom {
public:
    explicit CityRandom(std::uint64_t seed) : state_(seed) {}
    // A generator for one place: the layout's seed mixed with two
    // coordinates and what is being drawn (`salt`).
    static CityRandom For(std::uint64_t seed, int a, int b, int salt);

    std::uint64_t Next();
    // A number in [min, max).
    float Range(float min, float max);
    // A whole number in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    bool Chance(float probability) { return Range(0.0f, 1.0f) < probability; }
    template <class T>
    const T& Pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
    }

private:
    std::uint64_t state_;
};

}  // namespace sr
