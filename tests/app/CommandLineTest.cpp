/*
 * Checks how the program reads its arguments and where it looks for its data and asset folders.
 * Parsing is tested with two tables, one of accepted argument lists with a check for each, one of
 * refused lists with the message expected. The folder tests pass in a made-up environment instead
 * of the real one, so results do not depend on the machine's variables. The asset test also builds
 * a small tree under the temporary folder and removes it at the end.
 */
#include "app/CommandLine.h"
#include "app/Paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

// Holds a function and not an expected value, because each case looks at different fields of the
// result.
struct GoodCase {
    std::vector<std::string> args;
    std::function<void(const CommandLine&)> check;
};

TEST(CommandLineTest, AcceptsEveryOptionInBothForms) {
    const GoodCase cases[] = {
        {{}, [](const CommandLine& c) {
             EXPECT_FALSE(c.headless);
             EXPECT_FALSE(c.scene || c.frames || c.seed || c.dataDir || c.script || c.snapshot || c.bench ||
                          c.help);
             EXPECT_TRUE(c.screenshots.empty());
             // The step when none is given: one sixtieth of a second.
             EXPECT_FLOAT_EQ(c.dt, 1.0f / 60.0f);
         }},
        {{"--headless", "--frames", "120", "--dt", "0.02", "--seed", "4294967295"},
         [](const CommandLine& c) {
             EXPECT_TRUE(c.headless);
             EXPECT_EQ(c.frames, 120);
             EXPECT_FLOAT_EQ(c.dt, 0.02f);
             // The largest unsigned 32-bit value, which a signed 32-bit parse could not hold.
             EXPECT_EQ(c.seed, 4294967295u);
         }},
        {{"--frames=0", "--dt=1", "--seed=0"},
         [](const CommandLine& c) {
             // Zero is a real value for frames and seed, and must not be taken for a missing one.
             // A step of 1 is accepted here, while 2 is refused in the table of bad usage.
             EXPECT_EQ(c.frames, 0);
             EXPECT_FLOAT_EQ(c.dt, 1.0f);
             EXPECT_EQ(c.seed, 0u);
         }},
        {{"--scene", "GamePlay", "--data-dir", "/tmp/d", "--script", "s.json", "--snapshot=out/snap.json"},
         [](const CommandLine& c) {
             EXPECT_EQ(c.scene, "GamePlay");
             EXPECT_EQ(c.dataDir, fs::path("/tmp/d"));
             EXPECT_EQ(c.script, fs::path("s.json"));
             EXPECT_EQ(c.snapshot, fs::path("out/snap.json"));
         }},
        {{"--scene=scenes/with=sign.json"}, [](const CommandLine& c) { EXPECT_EQ(c.scene, "scenes/with=sign.json"); }},
        {{"--screenshot", "30:shots/a:b.png", "--bench", "traffic"},
         [](const CommandLine& c) {
             ASSERT_EQ(c.screenshots.size(), 1u);
             // The first colon ends the frame number and later ones belong to the file:
             // "30:shots/a:b.png" gives 30 and "shots/a:b.png".
             EXPECT_EQ(c.screenshots[0].frame, 30);
             EXPECT_EQ(c.screenshots[0].file, fs::path("shots/a:b.png"));
             EXPECT_EQ(c.bench, "traffic");
         }},
        {{"--screenshot", "90:late.png", "--screenshot=10:early.png"},
         [](const CommandLine& c) {
             // Requests stay in the order given and are not sorted by frame, so 90 comes before
             // 10.
             ASSERT_EQ(c.screenshots.size(), 2u);
             EXPECT_EQ(c.screenshots[0].frame, 90);
             EXPECT_EQ(c.screenshots[1].file, fs::path("early.png"));
         }},
        {{"--help"}, [](const CommandLine& c) { EXPECT_TRUE(c.help); }},
        {{"--dev"}, [](const CommandLine& c) { EXPECT_TRUE(c.dev); }},
        {{"--headless"}, [](const CommandLine& c) { EXPECT_FALSE(c.dev) << "a development run only when asked"; }},
        {{"--pref", "Mode=Police", "--pref=CurrentCharacter=2", "--pref", "Name=a=b", "--pref", "Empty="},
         [](const CommandLine& c) {
             ASSERT_EQ(c.prefs.size(), 4u) << "--pref adds a value each time";
             // The first equals sign ends the key, so "Name=a=b" keeps "a=b" as its text. A value
             // such as "2" is held as a number, while words and the empty value stay text.
             EXPECT_EQ(c.prefs[0].key, "Mode");
             EXPECT_EQ(c.prefs[0].text, "Police");
             EXPECT_FALSE(c.prefs[0].number);
             EXPECT_EQ(c.prefs[1].number, 2);
             EXPECT_EQ(c.prefs[2].text, "a=b");
             EXPECT_EQ(c.prefs[3].text, "");
             EXPECT_FALSE(c.prefs[3].number);
         }},
    };
    for (const auto& [args, check] : cases) {
        // Names the argument list in any failure, since all cases share the same lines.
        SCOPED_TRACE(::testing::PrintToString(args));
        check(CommandLine::Parse(args));
    }
}

TEST(CommandLineTest, RefusesBadUsageWithAMessageNamingTheProblem) {
    // Several cases sit just outside a limit. The seed 4294967296 is one past the largest,
    // screenshot frames do not start at 0, and "10x" must not pass as 10. For the step, 1e-50 is
    // too small for a float and would become 0, 1e-40 fits only as a subnormal, and nan compares
    // false with everything, so a plain range test could let it through.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--fast"}, "unknown option \"--fast\""},
        {{"scene.json"}, "unexpected argument \"scene.json\""},
        {{"-h"}, "unexpected argument \"-h\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames: expected a whole number"},
        {{"--frames", "-1"}, "--frames: expected a whole number"},
        {{"--frames", "10x"}, "--frames: expected a whole number"},
        {{"--frames", "5", "--frames", "6"}, "--frames given twice"},
        {{"--dt", "0"}, "--dt: expected seconds"},
        {{"--dt", "2"}, "--dt: expected seconds"},
        {{"--dt", "nan"}, "--dt: expected seconds"},
        {{"--dt", "1e-50"}, "--dt: expected seconds"},
        {{"--dt", "1e-40"}, "--dt: expected seconds"},
        {{"--seed", "-3"}, "--seed: expected a whole number 0..4294967295"},
        {{"--seed", "4294967296"}, "--seed: expected a whole number 0..4294967295"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--scene="}, "--scene: expected a value"},
        {{"--screenshot", "shot.png"}, "--screenshot: expected FRAME:FILE.png"},
        {{"--screenshot", "0:shot.png"}, "--screenshot: expected FRAME:FILE.png"},
        {{"--screenshot", "10:shot.jpg"}, "--screenshot: expected FRAME:FILE.png"},
        {{"--screenshot", "10:.png"}, "--screenshot: expected FRAME:FILE.png"},
        {{"--pref", "Mode"}, "--pref: expected KEY=VALUE"},
        {{"--pref", "=Police"}, "--pref: expected KEY=VALUE"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        try {
            CommandLine::Parse(args);
            // Reached only when Parse returns normally, which would otherwise let the case pass
            // unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const UsageError& e) {
            // Looks for the expected text anywhere in the message, so the wording around it is
            // free to change.
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

// The list is kept by hand, so a new option has to be added here to be covered.
TEST(CommandLineTest, UsageListsEveryOption) {
    std::string usage = CommandLine::Usage();
    for (const char* option : {"--headless", "--scene", "--frames", "--dt", "--seed", "--data-dir", "--script",
                               "--snapshot", "--screenshot", "--bench", "--pref", "--dev", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// Builds an environment reader over a fixed set of variables. The map moves into the returned
// function, and the pointers it hands out point into that copy, so they last only as long as the
// reader. An unset name gives null, which keeps it distinct from a variable set to an empty
// string.
EnvReader FakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

// XDG_DATA_HOME counts only when it holds an absolute path; an empty or relative one falls back to
// the folder under HOME.
TEST(PathsTest, DataDirFollowsXdgThenHome) {
    const std::pair<std::map<std::string, std::string>, fs::path> cases[] = {
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/p"}}, "/xdg/sirenrow"},
        {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.local/share/sirenrow"},
        {{{"XDG_DATA_HOME", "relative/dir"}, {"HOME", "/home/p"}}, "/home/p/.local/share/sirenrow"},
        {{{"HOME", "/home/p"}}, "/home/p/.local/share/sirenrow"},
    };
    for (const auto& [vars, expected] : cases) EXPECT_EQ(DefaultDataDir(FakeEnv(vars)), expected);
    // With a relative XDG path and no HOME there is nothing to fall back on, so the call throws.
    EXPECT_THROW(DefaultDataDir(FakeEnv({{"XDG_DATA_HOME", "relative"}})), std::runtime_error);
}

// The steps build on each other: each adds a folder or variable that must win over what was found
// before, so their order matters.
TEST(PathsTest, AssetsComeFromTheEnvironmentThenTheNearestFolderAboveTheProgram) {
    // The process id keeps runs at the same time apart, and the removal clears what an earlier run
    // may have left.
    fs::path root = fs::temp_directory_path() / ("sirenrow-paths-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::path program = root / "build" / "debug" / "src" / "app";
    fs::create_directories(program);
    // A folder counts as assets through its build.json, so the helper writes a minimal one.
    auto makeAssets = [](const fs::path& dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "build.json") << R"({"scenes": []})";
    };

    EXPECT_EQ(FindAssetsRoot(FakeEnv({}), program), fs::path("assets")) << "nothing found: the working directory's";
    // This folder lies nearer to the program than the real one added next, so a search that went
    // by name alone would stop here.
    fs::create_directories(root / "build" / "assets");  // no build.json: not an assets folder
    makeAssets(root / "assets");
    // From app the way up is src, debug, build and then the root, which is the fourth and last
    // folder searched.
    EXPECT_EQ(FindAssetsRoot(FakeEnv({}), program), root / "assets") << "four folders up, as in a build tree";
    makeAssets(program / "assets");
    EXPECT_EQ(FindAssetsRoot(FakeEnv({}), program), program / "assets") << "beside the program wins";
    // The variable is taken as given, ahead of both folders on disk, though nothing was created at
    // that path.
    EXPECT_EQ(FindAssetsRoot(FakeEnv({{"SIRENROW_ASSETS", "/elsewhere"}}), program), fs::path("/elsewhere"));
    // Four steps up from "four" reach the program's folder. Starting one level deeper, the search
    // ends at "one" and falls back to the relative path.
    EXPECT_EQ(FindAssetsRoot(FakeEnv({}), program / "one" / "two" / "three" / "four"), program / "assets");
    EXPECT_EQ(FindAssetsRoot(FakeEnv({}), program / "one" / "two" / "three" / "four" / "five"), fs::path("assets"))
        << "no further than four folders up";
    fs::remove_all(root);
}

}  // namespace
}  // namespace sr::test
