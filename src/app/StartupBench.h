#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sr {

class World;

// `--bench startup`: how long a player waits. The run goes the way a start
// does, the splash's fixed wait and the player's choices left out: the
// start-up scene's first frame, then "Menu" at once (as the bundle screen's
// continue button opens it), then "GamePlay" asked for asynchronously (as
// choosing a character does) with a navmesh cache that holds nothing yet,
// then `frames` frames of the city (300 by default). Prints one JSON line:
// the times from process start to the first start-up and menu frames, from
// asking for GamePlay to its first frame, and the worst frame after the
// first with the scene it was in. Headless or in a window (where each
// frame also draws and the sound device is open).
class StartupBench {
public:
    static constexpr std::string_view kName = "startup";
    static constexpr std::int64_t kDefaultFrames = 300;

    StartupBench(World& world, std::filesystem::path dataDir, bool windowed)
        : world_(world), dataDir_(std::move(dataDir)), windowed_(windowed) {}

    // The exit status.
    int Run(std::optional<std::int64_t> frames);

    // Seconds since this process was started by the system (exec included),
    // at the kernel's clock-tick resolution.
    static double SecondsSinceProcessStart();

private:
    // One frame as the windowed loop runs it; its length in milliseconds.
    double Frame();
    // Frames until `scene` is active and has run one frame of its own; false
    // when a scene change failed or it never came.
    bool FramesUntil(std::string_view scene);

    World& world_;
    std::filesystem::path dataDir_;
    bool windowed_;
    double worstMs_ = 0;
    std::string worstScene_;
    std::int64_t framesRun_ = 0;
};

}  // namespace sr
