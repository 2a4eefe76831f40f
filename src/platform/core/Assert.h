#pragma once

#include <string_view>

namespace sr {

// True in the sanitizer build, where the engine checks its own invariants.
#ifdef SIRENROW_ASSERTIONS
inline constexpr bool kAssertionsOn = true;
#else
inline constexpr bool kAssertionsOn = false;
#endif

// Where a check was made. (The compiler builtins rather than
// std::source_location, which clang 14 does not offer over libstdc++.)
struct CheckPlace {
    const char* file;
    int line;
    const char* function;
};

// Logs the broken invariant with where it was checked, then aborts.
[[noreturn]] void AssertionFailed(std::string_view what, const CheckPlace& where);

// Checks an invariant of the engine's own making, never of data: bad data
// gets a DataError with its file named instead. Costs nothing in release
// builds, where the caller must still cope with `condition` being false.
inline void Assert(bool condition, std::string_view what, const char* file = __builtin_FILE(),
                   int line = __builtin_LINE(), const char* function = __builtin_FUNCTION()) {
    if constexpr (kAssertionsOn)
        if (!condition) AssertionFailed(what, {file, line, function});
}

}  // namespace sr
