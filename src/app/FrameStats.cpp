/*
 * Gathers frame times by scene and sums them up as JSON. Add files each frame under its scene,
 * keeping every work time because the percentiles need them all, and only running sums for the
 * rest. It also tracks the worst frame of the run, which Json reports beside the figures of each
 * scene.
 */
#include "app/FrameStats.h"

#include "app/BenchFigures.h"

#include <algorithm>

namespace sr {

namespace {

// Takes a copy because nth_element reorders it. The rank is rounded to the nearest: of 10 values,
// share 0.9 gives 0.9 * 9 + 0.5 = 8.6, so index 8, the ninth smallest.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
    return values[at];
}

}  // namespace

// The reference lasts only until another scene is added, since scenes_ may then move its elements.
FrameStats::Scene& FrameStats::SceneNamed(std::string_view name) {
    for (Scene& scene : scenes_)
        if (scene.name == name) return scene;
    scenes_.push_back({std::string(name), {}, 0, 0, 0});
    return scenes_.back();
}

void FrameStats::Add(std::string_view scene, const Frame& frame) {
    Scene& into = SceneNamed(scene);
    into.workMs.push_back(frame.workMs);
    into.intervalsMs += frame.intervalMs;
    into.processorMs += frame.processorMs;
    into.mainThreadMs += frame.mainThreadMs;
    ++frames_;
    // The first frame opens the window and compiles the shaders: it is the
    // load, not play.
    if (frames_ > 1 && frame.workMs > worstMs_) {
        worstMs_ = frame.workMs;
        // Counted from 1, as frames_ has already gone up. A later frame with an equal time does
        // not replace it.
        worstFrame_ = frames_;
        worstScene_ = scene;
    }
}

nlohmann::json FrameStats::Json() const {
    nlohmann::json scenes = nlohmann::json::object();
    for (const Scene& scene : scenes_) {
        const auto late = std::count_if(scene.workMs.begin(), scene.workMs.end(),
                                        [](double ms) { return ms > kDisplayFrameMs; });
        const double seconds = scene.intervalsMs / 1000.0;
        // Never 0: a scene is created only by Add, which gives it a frame at once. The division
        // and max_element below rely on that.
        const auto n = static_cast<double>(scene.workMs.size());
        scenes[scene.name] = {
            {"frames", scene.workMs.size()},
            {"median_ms", BenchFigures::Round(Percentile(scene.workMs, 0.5), 2)},
            {"p90_ms", BenchFigures::Round(Percentile(scene.workMs, 0.9), 2)},
            {"max_ms", BenchFigures::Round(*std::max_element(scene.workMs.begin(), scene.workMs.end()), 2)},
            {"late_frames", late},
            {"fps", BenchFigures::Round(seconds > 0 ? n / seconds : 0, 1)},
            {"cpu_ms", BenchFigures::Round(scene.processorMs / n, 2)},
            {"main_cpu_ms", BenchFigures::Round(scene.mainThreadMs / n, 2)},
        };
    }
    return {
        {"frames", frames_},
        {"worst_after_first_ms", BenchFigures::Round(worstMs_, 2)},
        {"worst_frame", worstFrame_},
        {"worst_scene", worstScene_},
        {"peak_rss_mib", BenchFigures::Round(BenchFigures::PeakResidentMiB(), 1)},
        {"scenes", scenes},
    };
}

}  // namespace sr
