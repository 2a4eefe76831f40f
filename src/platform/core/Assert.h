#pragma once

#include <source_location>
#include <string_view>

namespace sr {

// True in the sanitizer build, where the engine checks its own invariants.
#ifdef SIRENROW_ASSERTIONS
inline constexpr bool kAssertionsOn = true;
#else
inline constexpr bool kAssertionsOn = false;
#endif

// Logs the broken invariant with where it was checked, then aborts.
[[noreturn]] void AssertionFailed(std::string_view what, const std::source_location& where);

// Checks an invariant of the engine's own making, never of data: bad data
// gets a DataError with its file named instead. Costs nothing in release
// builds, where the caller must still cope with `condition` being false.
inline void Assert(bool condition, std::string_view what,
                   const std::source_location& where = std::source_location::current()) {
    if constexpr (kAssertionsOn)
        if (!condition) AssertionFailed(what, where);
}

}  // namespace sr
