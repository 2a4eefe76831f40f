#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace sr {

// The device's wall clock and time zone, in 100-nanosecond ticks counted
// from 0001-01-01 00:00:00 (the form date-times are kept in). It is the
// player's clock: setting it forward or back moves every wait that trusts
// it. Tests and scripted runs may stand the clock at a moment of their own
// and choose the time zone; Reset goes back to the system's.
class DeviceClock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    // 1970-01-01 00:00:00 UTC in ticks.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    static std::int64_t UtcNowTicks();
    // Local time minus UTC at this moment, in ticks.
    static std::int64_t LocalOffsetTicks();

    static void SetUtcNow(std::int64_t ticks);
    static void Advance(std::chrono::nanoseconds by);
    static void SetLocalOffset(std::chrono::minutes offset);
    static void Reset();

private:
    static inline std::optional<std::int64_t> fixedNow_;
    static inline std::optional<std::int64_t> fixedOffset_;
};

}  // namespace sr
