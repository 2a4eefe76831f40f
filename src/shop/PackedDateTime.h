#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sr {

// A moment kept as text in the store: a signed 64-bit number in decimal
// whose bits 0-61 count 100-nanosecond ticks in UTC since 0001-01-01 and
// whose bit 63 marks it as a local time, to be shown in the device's time
// zone when read back. Bit 63 makes the text negative.
class PackedDateTime {
public:
    // 9999-12-31 23:59:59.9999999, the last moment the form can hold.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    static std::string Write(std::int64_t utcTicks);
    // The UTC ticks of a stored text; nothing when the text is not a whole
    // number of this form or its moment lies outside 0001..9999.
    static std::optional<std::int64_t> Read(std::string_view text);
};

}  // namespace sr
