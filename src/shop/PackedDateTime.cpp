#include "shop/PackedDateTime.h"

#include <charconv>

namespace sr {

namespace {

constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kUtcKind = std::uint64_t{1} << 62;
constexpr std::uint64_t kLocalKind = std::uint64_t{1} << 63;

}  // namespace

std::string PackedDateTime::Write(std::int64_t utcTicks) {
    const std::uint64_t packed = (static_cast<std::uint64_t>(utcTicks) & kTicksMask) | kLocalKind;
    return std::to_string(static_cast<std::int64_t>(packed));
}

std::optional<std::int64_t> PackedDateTime::Read(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty()) return std::nullopt;
    const auto packed = static_cast<std::uint64_t>(value);
    // Both kind bits at once is no form at all; a UTC or unmarked moment
    // is read as it stands.
    if ((packed & kUtcKind) && (packed & kLocalKind)) return std::nullopt;
    const auto ticks = static_cast<std::int64_t>(packed & kTicksMask);
    if (ticks > kMaxTicks) return std::nullopt;
    return ticks;
}

}  // namespace sr
