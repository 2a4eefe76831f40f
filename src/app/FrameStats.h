#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

// The frame times of a whole run, by scene, for `--frame-stats`: whether a
// scripted run through the game held the display's rate, and where it did
// not. A frame's work is everything from reading the input to the shown
// picture; its interval runs to the start of the next frame, so a windowed
// run's pacing sleep counts there and not in the work. Processor time
// (the whole process's, and the main thread's alone) moves far less with
// the machine's load than the clock does, so it is the figure to compare
// between builds on a busy machine.
class FrameStats {
public:
    static constexpr double kDisplayFrameMs = 1000.0 / 60.0;

    struct Frame {
        double workMs = 0;
        double intervalMs = 0;
        double processorMs = 0;   // every thread of the process, the rasteriser's included
        double mainThreadMs = 0;  // the thread that runs the frame loop
    };

    // One frame, counted to the scene that is active after it.
    void Add(std::string_view scene, const Frame& frame);

    // {"frames", "worst_after_first_ms", "worst_frame", "worst_scene",
    //  "peak_rss_mib", "scenes": {name: {"frames", "median_ms", "p90_ms",
    //  "max_ms", "late_frames", "fps", "cpu_ms", "main_cpu_ms"}}}, scenes in
    // the order they came. "late_frames" counts frames whose work was over a
    // display frame; "cpu_ms" and "main_cpu_ms" are processor time a frame.
    nlohmann::json Json() const;

private:
    struct Scene {
        std::string name;
        std::vector<double> workMs;
        double intervalsMs = 0;
        double processorMs = 0;
        double mainThreadMs = 0;
    };

    Scene& SceneNamed(std::string_view name);

    std::vector<Scene> scenes_;
    std::int64_t frames_ = 0;
    double worstMs_ = 0;
    std::int64_t worstFrame_ = 0;
    std::string worstScene_;
};

}  // namespace sr
