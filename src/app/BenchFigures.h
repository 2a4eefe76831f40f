#pragma once

#include "platform/core/FrameProfiler.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace sr {

// What the headless benchmarks report: each measured frame's time, the
// time in queries the bench makes itself, and the frame loop's per-class
// times grouped into physics, the navigation crowd, AI, traffic, queries
// and scripts (everything else the frame does).
class BenchFigures {
public:
    using Clock = FrameProfiler::Clock;

    void AddFrame(Clock::duration frame) { frames_.push_back(Ms(frame)); }
    void AddQueries(Clock::duration spent) { queriesMs_ += Ms(spent); }

    // "median_ms", "p90_ms", "max_ms", "mean_ms", "split_ms" (means per
    // frame) and "peak_rss_mib" of the run so far.
    nlohmann::json Json(const FrameProfiler& profiler) const;

    static double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
    // To `decimals` places, printed no longer than that.
    static double Round(double value, int decimals);
    static double PeakResidentMiB();

private:
    double Percentile(double share) const;

    std::vector<double> frames_;
    double queriesMs_ = 0;
};

}  // namespace sr
