#pragma once

#include <filesystem>
#include <functional>

namespace sr {

// Reads an environment variable; nullptr when it is not set. Passed in so
// the rules below can be checked without touching the real environment.
using EnvReader = std::function<const char*(const char* name)>;

// <$XDG_DATA_HOME>/sirenrow, or ~/.local/share/sirenrow when XDG_DATA_HOME is
// unset, empty or relative (the XDG rules ignore a relative one). Throws
// std::runtime_error when neither it nor HOME is usable.
std::filesystem::path DefaultDataDir(const EnvReader& env);

// The assets folder: $SIRENROW_ASSETS when set, else assets/ in the nearest
// of the program's folder and up to four folders above it that has
// assets/build.json (the source tree is four above build/<preset>/src/app/;
// a packaged game keeps assets/ beside the program), else ./assets.
std::filesystem::path FindAssetsRoot(const EnvReader& env, const std::filesystem::path& programDir);

// The folder of the running program, from /proc/self/exe; `fallback` (argv[0])
// when that cannot be read.
std::filesystem::path ProgramDir(const std::filesystem::path& fallback);

}  // namespace sr
