/*
 * Turns the program's arguments into a CommandLine, or throws UsageError at the first one it
 * cannot accept. Parse looks each argument up in a local table whose entries say whether the
 * option takes a value and how to read it; the small parsers above it check the text and word the
 * errors. Arguments are handled from left to right, and the result is returned only when all of
 * them have passed, so a caller never gets a half-filled one.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string_view>

namespace sr {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

template <class I>
std::optional<I> ParseWhole(std::string_view text) {
    I value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The bound `least` is itself allowed. `what` only words the error, so it must state the same
// limit as `least`.
std::int64_t ParseCount(std::string_view option, std::string_view text, std::int64_t least, std::string_view what) {
    auto value = ParseWhole<std::int64_t>(text);
    if (!value || *value < least)
        throw UsageError(std::string(option) + ": expected " + std::string(what) + ", got " + Quoted(text));
    return *value;
}

float ParseSeconds(std::string_view option, std::string_view text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Beyond a second per frame game time would lag real time (the world
    // caps a frame's game time), and a headless run would no longer mean
    // what it says.
    // The check is on the float the loop will use: 1e-50 is more than 0 as
    // written but 0 as a float, and a frame of no time never ends a run.
    const float seconds = static_cast<float>(value);
    // from_chars also reads "inf" and "nan", which isfinite turns away; isnormal refuses zero and
    // the tiny subnormal floats. The upper limit is tested on the double, so 1.00000001 is refused
    // although it would round to 1 as a float.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || !std::isnormal(seconds) || seconds < 0 ||
        value > 1)
        throw UsageError(std::string(option) + ": expected seconds per frame, more than 0 and at most 1, got " +
                         Quoted(text));
    return seconds;
}

CommandLine::Screenshot ParseScreenshot(std::string_view option, std::string_view text) {
    // Split at the first colon, so the file part may hold more of them: "120:a:b.png" means frame
    // 120 and file "a:b.png".
    auto colon = text.find(':');
    std::string_view frame = text.substr(0, colon);
    std::string_view file = colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
    auto number = ParseWhole<std::int64_t>(frame);
    // A size of 4 or less means there is no name before ".png". The ending is matched by case, so
    // "a.PNG" is refused.
    if (colon == std::string_view::npos || !number || *number < 1 || file.size() <= 4 || !file.ends_with(".png"))
        throw UsageError(std::string(option) + ": expected FRAME:FILE.png with FRAME counting from 1, got " +
                         Quoted(text));
    return {*number, std::filesystem::path(file)};
}

// Catches a value left blank after the equals sign, as in "--scene=".
std::string NonEmpty(std::string_view option, std::string_view text) {
    if (text.empty()) throw UsageError(std::string(option) + ": expected a value, got an empty text");
    return std::string(text);
}

}  // namespace

// A --help among the arguments does not end the parsing: it only sets a flag, and a bad argument
// after it still throws.
CommandLine CommandLine::Parse(const std::vector<std::string>& args) {
    CommandLine out;
    using Reader = std::function<void(std::string_view option, std::string_view value)>;
    // One row of the option table. `read` gets the option's name for its error messages, and an
    // empty value when takesValue is false.
    struct Option {
        std::string_view name;
        bool takesValue;
        Reader read;
        bool repeatable = false;
    };
    // The readers hold `out` by reference, so the table must not outlive this call. A new option
    // needs a row here and a line in Usage, which is written by hand.
    const Option options[] = {
        {"--headless", false, [&](auto, auto) { out.headless = true; }},
        {"--help", false, [&](auto, auto) { out.help = true; }},
        {"--dev", false, [&](auto, auto) { out.dev = true; }},
        {"--scene", true, [&](auto o, auto v) { out.scene = NonEmpty(o, v); }},
        {"--frames", true, [&](auto o, auto v) { out.frames = ParseCount(o, v, 0, "a whole number of frames, 0 or more"); }},
        {"--dt", true, [&](auto o, auto v) { out.dt = ParseSeconds(o, v); }},
        {"--seed", true,
         [&](auto o, auto v) {
             // Reading into an unsigned 32-bit type sets the range by itself: "-1" and
             // "4294967296" both fail.
             auto seed = ParseWhole<std::uint32_t>(v);
             if (!seed) throw UsageError(std::string(o) + ": expected a whole number 0..4294967295, got " + Quoted(v));
             out.seed = *seed;
         }},
        {"--data-dir", true, [&](auto o, auto v) { out.dataDir = NonEmpty(o, v); }},
        {"--script", true, [&](auto o, auto v) { out.script = NonEmpty(o, v); }},
        {"--snapshot", true, [&](auto o, auto v) { out.snapshot = NonEmpty(o, v); }},
        {"--screenshot", true, [&](auto o, auto v) { out.screenshots.push_back(ParseScreenshot(o, v)); }, true},
        {"--bench", true, [&](auto o, auto v) { out.bench = NonEmpty(o, v); }},
        {"--scale", true,
         [&](auto o, auto v) {
             // ParseCount checks only the lower bound, so the upper one follows here with the same
             // wording. The value fits an int once both have passed.
             const std::int64_t scale = ParseCount(o, v, 1, "a whole number 1..16");
             if (scale > 16) throw UsageError(std::string(o) + ": expected a whole number 1..16, got " + Quoted(v));
             out.scale = static_cast<int>(scale);
         }},
        {"--pref", true,
         [&](auto o, auto v) {
             // The first equals sign ends the key, so "A=b=c" stores "b=c" under A. An empty key
             // is refused, but an empty value is kept as empty text.
             auto equals = v.find('=');
             if (equals == std::string_view::npos || equals == 0)
                 throw UsageError(std::string(o) + ": expected KEY=VALUE, got " + Quoted(v));
             // The text is kept even when it is a whole number. One beyond 32 bits, such as
             // 3000000000, leaves `number` unset and stays text only.
             std::string_view text = v.substr(equals + 1);
             out.prefs.push_back({std::string(v.substr(0, equals)), std::string(text), ParseWhole<std::int32_t>(text)});
         },
         true},
    };

    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (!arg.starts_with("--")) throw UsageError("unexpected argument " + Quoted(arg));
        // Only the first equals sign splits the argument: "--pref=Mode=Police" gives the name
        // "--pref" and the value "Mode=Police". With none, substr takes the whole argument as the
        // name.
        auto equals = arg.find('=');
        std::string_view name = arg.substr(0, equals);
        const Option* option = nullptr;
        for (const Option& o : options)
            if (o.name == name) option = &o;
        if (!option) throw UsageError("unknown option " + Quoted(name));
        // The insert runs for repeatable options as well; a failed insert means the name came
        // before, and only then does `repeatable` decide.
        if (!seen.insert(option->name).second && !option->repeatable)
            throw UsageError(std::string(name) + " given twice");

        std::string_view value;
        if (equals != std::string_view::npos) {
            if (!option->takesValue) throw UsageError(std::string(name) + " takes no value");
            value = arg.substr(equals + 1);
        } else if (option->takesValue) {
            if (i + 1 >= args.size()) throw UsageError(std::string(name) + " needs a value");
            // Stepping i here keeps the value from being read as an option on the next turn. It is
            // taken as it stands, even if it begins with "--".
            value = args[++i];
        }
        // `value` is a view into `args`, so readers must copy what they keep, as the present ones
        // do.
        option->read(option->name, value);
    }
    return out;
}

// The defaults named in this text are set elsewhere, such as dt and scale in the class, and must
// be changed in both places.
const char* CommandLine::Usage() {
    return "Usage: sirenrow [options]\n"
           "\n"
           "  --headless                 no window and no audio device; fixed --dt per frame\n"
           "  --scene NAME|FILE          start in this build-list scene or scene file (default: build position 0)\n"
           "  --frames N                 quit after N frames\n"
           "  --dt SECONDS               seconds per headless frame (default 1/60)\n"
           "  --seed N                   seed of the random generator (default: a fresh one, written to the log)\n"
           "  --data-dir DIR             where the store, caches and log live\n"
           "                             (default $XDG_DATA_HOME/sirenrow or ~/.local/share/sirenrow)\n"
           "  --script FILE              load a file of scripted calls as persistent objects\n"
           "  --snapshot FILE            at exit, write the live scene graph as JSON\n"
           "  --screenshot FRAME:FILE.png  save the picture of frame FRAME (repeatable)\n"
           "  --bench NAME               run a benchmark scenario: city, gameplay, cityload, render, traffic,\n"
           "                             fighters or startup\n"
           "  --scale N                  --bench city: a city N times as wide with N times the agents (default 1)\n"
           "  --pref KEY=VALUE           store a value before the first scene (repeatable; whole numbers as integers)\n"
           "  --dev                      a development run: honours development-only settings, such as\n"
           "                             clearing the content-bundle download cache at start\n"
           "  --help                     show this text\n"
           "\n"
           "Exit status: 0 normal, 1 bad command line or other failure, 2 bad game data.\n"
           "The assets folder is $SIRENROW_ASSETS, else the nearest assets/ holding build.json beside\n"
           "the program or up to four folders above it, else ./assets.\n";
}

}  // namespace sr
