/*
 * Collects frame and query times from a benchmark run and turns them, with the profiler's
 * per-class times, into one JSON report. Json groups the profiled classes through ShareOf, adds
 * the query time, and gives what is left of the frame time to scripts, so before rounding the
 * shares add up to the mean frame. It reads the totals without changing them, and an empty run
 * gives zeros for the frame figures.
 */
#include "app/BenchFigures.h"

#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/FighterAI.h"
#include "kits/vehicle/TrafficVehicle.h"
#include "kits/vehicle/Vehicle.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "population/AICharacterControl.h"

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <typeindex>

namespace sr {

namespace {

// Each value indexes both the shares array in Json and kShareNames, so the names must keep this
// order and kShareCount must stay last.
enum Share { kPhysics, kCrowd, kAi, kTraffic, kQueries, kScripts, kShareCount };
constexpr std::array<const char*, kShareCount> kShareNames = {"physics", "crowd", "ai", "traffic", "queries", "scripts"};

// Matches the exact class: one derived from a listed class is not found and counts as scripts.
Share ShareOf(std::type_index type) {
    static const std::array<std::pair<std::type_index, Share>, 11> known = {{
        {typeid(PhysicsWorld), kPhysics},
        {typeid(Rigidbody), kPhysics},
        {typeid(Vehicle), kPhysics},
        {typeid(CharacterController), kPhysics},
        {typeid(NavMeshSystem), kCrowd},
        {typeid(NavMeshAgent), kCrowd},
        {typeid(FighterAI), kAi},
        {typeid(AICharacterControl), kAi},
        {typeid(CharacterMotor), kAi},
        {typeid(CharacterHealth), kAi},
        {typeid(TrafficVehicle), kTraffic},
    }};
    for (const auto& [t, share] : known)
        if (t == type) return share;
    return kScripts;
}

}  // namespace

double BenchFigures::Round(double value, int decimals) {
    // Dividing last keeps the printed figure as short as the places asked for.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

double BenchFigures::PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts kibibytes
}

double BenchFigures::Percentile(double share) const {
    if (frames_.empty()) return 0;
    std::vector<double> sorted = frames_;
    const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
    return sorted[at];
}

nlohmann::json BenchFigures::Json(const FrameProfiler& profiler) const {
    std::array<double, kShareCount> shares{};
    for (const auto& [type, spent] : profiler.spent()) shares[ShareOf(type)] += Ms(spent);
    shares[kQueries] += queriesMs_;
    const double total = std::accumulate(frames_.begin(), frames_.end(), 0.0);
    double named = 0;
    for (int s = 0; s < kShareCount; ++s)
        if (s != kScripts) named += shares[s];
    // Overwrites what the loop summed for unlisted classes with the remainder, so frame time that
    // no class was charged for lands here too: 10 ms in total with 7 named leaves 3.
    shares[kScripts] = total - named;
    const double n = static_cast<double>(std::max<std::size_t>(frames_.size(), 1));
    nlohmann::json split;
    for (int s = 0; s < kShareCount; ++s) split[kShareNames[s]] = Round(shares[s] / n, 4);
    return {
        {"median_ms", Round(Percentile(0.5), 4)},
        {"p90_ms", Round(Percentile(0.9), 4)},
        {"max_ms", Round(frames_.empty() ? 0 : *std::max_element(frames_.begin(), frames_.end()), 4)},
        {"mean_ms", Round(total / n, 4)},
        {"split_ms", split},
        {"peak_rss_mib", Round(PeakResidentMiB(), 1)},
    };
}

}  // namespace sr
