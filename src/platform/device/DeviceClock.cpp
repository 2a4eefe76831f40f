/*
 * Reads the system's time and zone unless a fixed value is set, which then holds until it is
 * replaced or Reset.
 */
#include "platform/device/DeviceClock.h"

#include <ctime>

namespace sr {

std::int64_t DeviceClock::UtcNowTicks() {
    if (fixedNow_) return *fixedNow_;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
}

std::int64_t DeviceClock::LocalOffsetTicks() {
    if (fixedOffset_) return *fixedOffset_;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC: two hours ahead gives 7200 * 10,000,000 =
    // 72,000,000,000 ticks.
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

void DeviceClock::SetUtcNow(std::int64_t ticks) { fixedNow_ = ticks; }

// Starts from UtcNowTicks, so advancing a running clock also stops it there. Fractions of a tick
// are dropped: 250 ns adds 2.
void DeviceClock::Advance(std::chrono::nanoseconds by) { fixedNow_ = UtcNowTicks() + by.count() / 100; }

void DeviceClock::SetLocalOffset(std::chrono::minutes offset) {
    fixedOffset_ = std::chrono::duration_cast<std::chrono::seconds>(offset).count() * kTicksPerSecond;
}

void DeviceClock::Reset() {
    fixedNow_.reset();
    fixedOffset_.reset();
}

}  // namespace sr
