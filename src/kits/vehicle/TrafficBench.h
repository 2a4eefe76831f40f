#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sr {

class World;

// `--bench traffic`, headless: 20 traffic cars driving a closed road of 200
// way nodes for `frames` frames of 1/60 s. Prints the physics step's time
// per frame and the rest of the frame (the kit's cars, traffic drivers and
// removal checks, plus the engine's frame loop) per frame.
class TrafficBench {
public:
    static constexpr std::string_view kName = "traffic";
    static constexpr std::int64_t kDefaultFrames = 1200;
    static constexpr int kNodes = 200;
    static constexpr int kCars = 20;

    explicit TrafficBench(World& world) : world_(world) {}

    // The exit status.
    int Run(std::optional<std::int64_t> frames);

private:
    void BuildTown();

    World& world_;
};

}  // namespace sr
