#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sr {

class GameObject;
class World;

// `--bench city`, headless: a fixed, seeded workload on a grid city built in
// code. At scale 1 the city is 400 m square, 10 x 10 blocks of 30 m
// buildings with 10 m streets; 20 pedestrians walk to random navmesh points,
// 20 traffic cars (raycast vehicles, 4 wheels) drive four street loops at
// 10 m/s, 10 fighters chase a player who walks a loop at 2 m/s, each
// fighter casting a line-of-sight ray every frame, and a 300 m sphere query
// with a layer mask takes at most 64 colliders each frame. Frames of 1/60 s,
// physics at 50 Hz, 600 warm-up frames and then `frames` measured (3,600 by
// default). `scale` makes the city that many times as wide and multiplies
// every kind of agent by it.
//
// Prints one JSON line at the end: the median and 90th percentile frame,
// the mean split by system, the live counts, the load time and the peak
// resident memory.
class CityBench {
public:
    static constexpr std::string_view kName = "city";
    static constexpr std::int64_t kDefaultFrames = 3600;
    static constexpr std::int64_t kWarmUpFrames = 600;

    CityBench(World& world, int scale) : world_(world), scale_(scale) {}

    // The exit status.
    int Run(std::optional<std::int64_t> frames);

private:
    void BuildCity();
    void BuildTraffic();
    void BuildPedestrians();
    void BuildPlayerAndFighters();
    vec3 PlayerPosition(double seconds) const;
    float half() const;

    World& world_;
    int scale_;
    GameObject* player_ = nullptr;
    std::vector<GameObject*> fighters_;
};

}  // namespace sr
