/*
 * Finds the folders the game needs by trying candidates in a fixed order. Environment variables
 * come through the caller's reader, while FindAssetsRoot and ProgramDir look at the real file
 * system.
 */
#include "app/Paths.h"

#include <stdexcept>

namespace sr {

namespace fs = std::filesystem;

fs::path DefaultDataDir(const EnvReader& env) {
    const char* xdg = env("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "sirenrow";
    const char* home = env("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "sirenrow";
    throw std::runtime_error("no data directory: neither XDG_DATA_HOME nor HOME is set; give one with --data-dir");
}

fs::path FindAssetsRoot(const EnvReader& env, const fs::path& programDir) {
    const char* fromEnv = env("SIRENROW_ASSETS");
    if (fromEnv && *fromEnv) return fs::path(fromEnv);
    std::error_code ec;
    fs::path dir = programDir;
    for (int up = 0; up <= 4 && !dir.empty(); ++up) {
        fs::path candidate = dir / "assets";
        // With the error_code overload, a folder that cannot be read counts as no match instead of
        // throwing.
        if (fs::is_regular_file(candidate / "build.json", ec)) return candidate;
        if (dir == dir.parent_path()) break;  // reached the root
        dir = dir.parent_path();
    }
    return fs::path("assets");
}

fs::path ProgramDir(const fs::path& fallback) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // A bare argv[0] has an empty parent path, so it is made absolute against the working
    // directory first.
    if (ec || exe.empty()) exe = fs::absolute(fallback, ec);
    return exe.parent_path();
}

}  // namespace sr
