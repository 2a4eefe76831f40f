#pragma once

#include <chrono>
#include <typeindex>
#include <unordered_map>

namespace sr {

// While attached to a world (World::SetProfiler), the time its frame loop
// spends in each component class's FixedUpdate/Update/LateUpdate and in
// each system class's hooks, summed by the object's own class until Clear.
// Off by default: a frame without a profiler reads no clock.
class FrameProfiler {
public:
    using Clock = std::chrono::steady_clock;

    void Add(std::type_index type, Clock::duration spent) { spent_[type] += spent; }
    void Clear() { spent_.clear(); }
    const std::unordered_map<std::type_index, Clock::duration>& spent() const { return spent_; }

private:
    std::unordered_map<std::type_index, Clock::duration> spent_;
};

}  // namespace sr
