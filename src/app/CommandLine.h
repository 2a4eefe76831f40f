#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace sr {

// A command line the game cannot act on; main() prints it with a pointer to
// --help and exits with status 1.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a run was asked to do. Parsing only checks the options' form; whether
// a scene or a directory exists is for the run to find out.
class CommandLine {
public:
    struct Pref {
        std::string key;
        std::string text;
        std::optional<std::int32_t> number;  // set when the text is a whole number
    };
    struct Screenshot {
        std::int64_t frame = 0;
        std::filesystem::path file;
    };

    bool headless = false;
    std::optional<std::string> scene;                // a build-list name or a scene file path
    std::optional<std::int64_t> frames;              // quit after this many frames
    float dt = 1.0f / 60.0f;                         // seconds per headless frame
    std::optional<std::uint32_t> seed;               // none: a fresh seed, written to the log
    std::optional<std::filesystem::path> dataDir;    // none: the per-user default
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> snapshot;
    std::vector<Screenshot> screenshots;            // --screenshot may be given for several frames
    std::optional<std::string> bench;
    int scale = 1;                                   // a benchmark's size: its city this many times as wide
    // Stored values written before the first scene starts (a development
    // aid: "--pref Mode=Police"); a whole number is stored as an integer.
    std::vector<Pref> prefs;
    // A development run: the place of the engine editor, where settings
    // meant only for developers (a bundle screen's removeCache) apply.
    bool dev = false;
    bool help = false;

    // `args` leaves out the program name. Options take their value as the
    // next argument or after '=' ("--frames 10", "--frames=10"); an option
    // given twice is refused rather than silently overriding the first,
    // except --pref, which adds one value each time.
    // Throws UsageError.
    static CommandLine Parse(const std::vector<std::string>& args);

    static const char* Usage();
};

}  // namespace sr
