#pragma once

#include "app/CommandLine.h"
#include "app/FrameStats.h"

#include <filesystem>

namespace sr {

class World;

// One run of the game as the command line asks: sets up the data directory,
// log, store, random seed and types, loads the start scene (and the script),
// drives the frame loop headless or in a window, and writes the snapshot at
// the end.
class App {
public:
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitBadData = 2;

    // `programDir` is where the running program lives; the assets folder is
    // looked for from there.
    App(CommandLine options, std::filesystem::path programDir);

    // The exit status. Anything other than 0 has been explained on stderr.
    int Run();

private:
    int RunOrThrow();
    // Refuses --screenshot and --bench where they cannot work; throws UsageError.
    void CheckDrawingOptions() const;
    int RunHeadless(World& world);
    int RunWindowed(World& world);
    // Counts a frame into the --frame-stats figures (when asked for).
    void CountFrame(World& world, const FrameStats::Frame& frame);
    bool FramesLeft(std::int64_t done) const { return !options_.frames || done < *options_.frames; }

    CommandLine options_;
    std::filesystem::path programDir_;
    FrameStats frameStats_;
};

}  // namespace sr
