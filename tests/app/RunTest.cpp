/*
 * Starts the real game binary as a child process and judges it from outside, by its exit status,
 * its output, its JSON snapshot and the files it leaves in the data directory. Run adds the test's
 * own data directory and snapshot path, goes through Start for the environment, waits for the
 * child to end and collects its output; Snapshot then parses what was written. Tests that must
 * signal a running child, or leave the data directory to its default, call Start themselves. Runs
 * within one test share the same folder, so what one run leaves behind is there for the next.
 */
#include "Process.h"
#include "platform/store/Store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <thread>
#include <unistd.h>

namespace sr::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kFixtures = fs::path(SIRENROW_FIXTURES) / "app";

// Each test gets its own data directory and output folder, so runs never
// share a store or a log.
class RunTest : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time apart, and the test's name
    // keeps tests within one process apart. The folder is emptied first because a process id can
    // come round again after a run that never reached its destructor.
    RunTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Keeps the folder name plain. The cast matters: std::isalnum is undefined for a negative
        // char.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '-';
        dir = fs::temp_directory_path() / ("sirenrow-run-" + std::to_string(getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Only the path is set. The game has to make the directory itself, which is what lets the
        // help test check that none appears.
        dataDir = dir / "data";
        snapshot = dir / "snapshot.json";
    }
    ~RunTest() override { fs::remove_all(dir); }

    struct Result {
        int status;
        std::string out;
        std::string err;
    };

    // emplace leaves an entry that is already there, so a test's own value wins over these two
    // defaults. The case with a missing assets folder relies on this.
    std::unique_ptr<Process> Start(std::vector<std::string> args, Process::EnvChanges env = {}) {
        env.emplace("SDL_AUDIODRIVER", "dummy");
        env.emplace("SIRENROW_ASSETS", (kFixtures / "assets").string());
        return std::make_unique<Process>(SIRENROW_BINARY, args, env, dir);
    }

    // A headless run with this test's data directory and snapshot file.
    Result Run(std::vector<std::string> args, Process::EnvChanges env = {}) {
        args.insert(args.end(), {"--data-dir", dataDir.string(), "--snapshot", snapshot.string()});
        auto p = Start(args, std::move(env));
        // Waits before reading either stream, so the result holds the whole output of a finished
        // child.
        int status = p->Wait();
        return {status, p->Stdout(), p->Stderr()};
    }

    // Without this check a missing file would show up as a confusing parse error. The exception
    // fails the test that asked.
    Json Snapshot() const {
        if (!fs::exists(snapshot)) throw std::runtime_error("no snapshot was written");
        return Json::parse(ReadFile(snapshot));
    }

    fs::path dir, dataDir, snapshot;
};

// Looks through the given list only, not through the children of its objects, and returns the
// first match. The pointer goes into the list, so the parsed snapshot must outlive it; nullptr
// means no object has that name.
const Json* Find(const Json& list, const std::string& name) {
    for (const Json& o : list)
        if (o["name"] == name) return &o;
    return nullptr;
}

// Keeps the order of the list, so comparing the result checks the order of the objects as well as
// their names.
std::vector<std::string> Names(const Json& list) {
    std::vector<std::string> names;
    for (const Json& o : list) names.push_back(o["name"]);
    return names;
}

// A failed size check returns from this helper only; the calling test goes on. It also keeps the
// three reads below inside the array.
void ExpectVec3Near(const Json& v, float x, float y, float z) {
    ASSERT_EQ(v.size(), 3u) << v;
    EXPECT_NEAR(v[0].get<double>(), x, 1e-4) << v;
    EXPECT_NEAR(v[1].get<double>(), y, 1e-4) << v;
    EXPECT_NEAR(v[2].get<double>(), z, 1e-4) << v;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Twelve frames of 1/60 s make 0.2 s of game time: late enough for the calls at 0.1 s, far too
// early for the one at 60 s.
TEST_F(RunTest, HeadlessSnapshotShowsTheSceneAfterItsTimedCalls) {
    Result r = Run({"--headless", "--frames", "12", "--scene", (kFixtures / "street.json").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    Json s = Snapshot();
    EXPECT_EQ(s["scene"], "Street");
    EXPECT_EQ(s["frame"], 12);
    EXPECT_NEAR(s["time"].get<double>(), 12.0 / 60.0, 1e-5);
    EXPECT_EQ(s["timeScale"], 1.0);
    EXPECT_EQ(s["persistent"], Json::array());
    EXPECT_EQ(Names(s["objects"]), (std::vector<std::string>{"Director", "Block", "Systems"}));

    const Json& director = s["objects"][0];
    EXPECT_EQ(director["id"], "director");
    ASSERT_EQ(director["components"].size(), 1u);
    const Json& calls = director["components"][0];
    EXPECT_EQ(calls["type"], "ScheduledCalls");
    EXPECT_EQ(calls["enabled"], true);
    EXPECT_EQ(calls["fields"]["next"], 2) << "both 0.1 s calls made, the 60 s one still waiting";
    EXPECT_EQ(calls["fields"]["calls"][0]["target"], "/Block/Corner/Lamp");
    // Compares the text, not the number: a float widened to double would print as
    // 0.10000000149011612.
    EXPECT_EQ(calls["fields"]["calls"][0]["time"].dump(), "0.1") << "floats read back as written";
    EXPECT_EQ(calls["fields"]["calls"][1]["target"], "/Block/Corner/Guard");
    EXPECT_EQ(calls["fields"]["calls"][2]["target"], "/Systems/Loader:SceneLoader");

    const Json& block = s["objects"][1];
    const Json& corner = block["children"][0];
    // The key must be present and hold null. On a const object, operator[] must not be used with a
    // key that is absent.
    EXPECT_EQ(corner["id"], nullptr);
    ExpectVec3Near(corner["position"], 15, 0, 0);
    ASSERT_EQ(Names(corner["children"]), (std::vector<std::string>{"Lamp", "Guard"}));

    // Built from templates/lamp.json, found beside the scene file, then
    // changed by the scene: renamed, moved and its PathMover sped up.
    const Json& lamp = corner["children"][0];
    EXPECT_EQ(lamp["id"], "lamp");
    EXPECT_EQ(lamp["tag"], "Light");
    EXPECT_EQ(lamp["layer"], 4);
    EXPECT_EQ(lamp["activeSelf"], false);
    EXPECT_EQ(lamp["activeInHierarchy"], false);
    ExpectVec3Near(lamp["position"], 15, 0, -1);
    ExpectVec3Near(lamp["rotation"], 0, 90, 0);
    ASSERT_EQ(lamp["components"].size(), 1u) << "the override changes the template's PathMover, adds none";
    const Json& mover = lamp["components"][0]["fields"];
    EXPECT_EQ(mover["speed"], 3.0);
    EXPECT_EQ(mover["startTime"], 100.0);
    EXPECT_EQ(mover["points"], Json::parse("[[0,0,0],[0,5,0]]"));
    // The bulb was never switched off itself. It is inactive only because the lamp above it is, so
    // the two flags must differ here.
    const Json& bulb = lamp["children"][0];
    EXPECT_EQ(bulb["name"], "Bulb");
    EXPECT_EQ(bulb["activeSelf"], true);
    EXPECT_EQ(bulb["activeInHierarchy"], false);
    ExpectVec3Near(bulb["position"], 15, 3, -1);

    const Json& guard = corner["children"][1];
    EXPECT_EQ(guard["activeSelf"], true) << "created inactive, switched on at 0.1 s";
    EXPECT_EQ(guard["activeInHierarchy"], true);
}

TEST_F(RunTest, StartsInBuildPositionZeroOrTheSceneAsked) {
    // The same option takes a scene's name or the path of a scene file; without it the run starts
    // in A.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "A"},
        {{"--scene", "B"}, "B"},
        {{"--scene", (kFixtures / "street.json").string()}, "Street"},
    };
    for (const auto& [extra, scene] : cases) {
        SCOPED_TRACE(scene);
        std::vector<std::string> args = {"--headless", "--frames", "4", "--dt", "0.05"};
        args.insert(args.end(), extra.begin(), extra.end());
        Result r = Run(args);
        ASSERT_EQ(r.status, 0) << r.err;
        Json s = Snapshot();
        EXPECT_EQ(s["scene"], scene);
        EXPECT_EQ(s["frame"], 4);
        // Four frames at the given 0.05 s, in place of the 1/60 s step that would give about
        // 0.067.
        EXPECT_NEAR(s["time"].get<double>(), 0.2, 1e-5);
    }
}

TEST_F(RunTest, TemplatesAreFoundUnderTheAssetsFolder) {
    // No scene is named, so the run starts from the build list in the assets folder rather than
    // from a scene file given by path.
    Result r = Run({"--headless", "--frames", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    Json s = Snapshot();
    const Json* tower = Find(s["objects"], "Tower");
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ((*tower)["tag"], "Landmark");
    ExpectVec3Near((*tower)["children"][0]["position"], -20, 30, 0);
}

TEST_F(RunTest, AScriptDrivesTheGameThroughASceneChange) {
    Result r = Run({"--headless", "--frames", "20", "--script", (kFixtures / "script.json").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    Json s = Snapshot();
    EXPECT_EQ(s["scene"], "B");
    EXPECT_EQ(Names(s["objects"]), (std::vector<std::string>{"Exit", "Fountain"}));
    EXPECT_EQ(s["objects"][0]["activeSelf"], false) << "the script's call after the change reached the new scene";
    // The object running the script is listed apart from the scene's objects, so it outlives the
    // change from A to B and can go on calling into B.
    ASSERT_EQ(Names(s["persistent"]), (std::vector<std::string>{"Player Script"}));
    // The index of the next call to make, so 3 means that the first three have been made, on both
    // sides of the change.
    EXPECT_EQ(s["persistent"][0]["components"][1]["fields"]["next"], 3);
    EXPECT_FALSE(Contains(r.err, "[warning]")) << r.err;
}

// The script changes scenes after 0.1 s: the frames of each scene are
// counted to it, and the figures come as the last line of the output.
TEST_F(RunTest, FrameStatsGiveEachSceneItsOwnFiguresAtExit) {
    Result r = Run({"--headless", "--frames", "20", "--frame-stats", "--script", (kFixtures / "script.json").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // Trailing newlines go first, or the search for the last newline would find the one at the
    // very end and leave an empty line to parse. Output of a single line has no newline left and
    // is parsed from its start.
    std::string out = r.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    const Json line = Json::parse(out.substr(out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1));
    EXPECT_EQ(line["frames"], 20);
    const Json& scenes = line["scenes"];
    ASSERT_TRUE(scenes.contains("A") && scenes.contains("B")) << line;
    // The frame in which the scene changes must be counted once, to one scene or the other, for
    // the sum to come out at 20.
    EXPECT_EQ(scenes["A"]["frames"].get<int>() + scenes["B"]["frames"].get<int>(), 20);
    EXPECT_GE(scenes["A"]["frames"].get<int>(), 6) << "0.1 s of 1/60 s frames before the change";
    // Timings differ from machine to machine, so only their order and sign are checked, not their
    // size.
    for (const char* scene : {"A", "B"}) {
        const Json& figures = scenes[scene];
        EXPECT_LE(figures["median_ms"].get<double>(), figures["p90_ms"].get<double>()) << scene;
        EXPECT_LE(figures["p90_ms"].get<double>(), figures["max_ms"].get<double>()) << scene;
        EXPECT_GT(figures["fps"].get<double>(), 0) << scene;
        EXPECT_GT(figures["main_cpu_ms"].get<double>(), 0) << scene;
        EXPECT_GE(figures["cpu_ms"].get<double>(), figures["main_cpu_ms"].get<double>()) << scene;
    }
    EXPECT_GT(line["worst_frame"].get<int>(), 1) << "the first frame is the load, not counted as the worst";
    EXPECT_GT(line["peak_rss_mib"].get<double>(), 0);
}

// Played with the keyboard and mouse only: W for 2 s (5 m at walking pace
// along the view), a look move of 300 px (90 degrees to the right), W again.
TEST_F(RunTest, AnInputScriptWalksACharacterAsAPlayerWould) {
    // 5 m in 2 s is 2.5 m/s, so the 3.75 m expected on x is 1.5 s of the second walk. The
    // tolerance of 0.2 m is about five frames at that pace. The two walks end up on separate axes
    // because the view turns by 90 degrees between them.
    Result r = Run({"--headless", "--frames", "380", "--scene", (kFixtures / "walk.json").string(), "--script",
                    (kFixtures / "walk-script.json").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    Json s = Snapshot();
    const Json* hero = Find(s["objects"], "Hero");
    const Json* rig = Find(s["objects"], "Rig");
    ASSERT_TRUE(hero && rig);
    EXPECT_NEAR((*hero)["position"][2].get<double>(), 5.0, 0.2) << "walked forward";
    EXPECT_NEAR((*hero)["position"][0].get<double>(), 3.75, 0.2) << "then to the right, where the view turned";
    EXPECT_NEAR((*rig)["components"][1]["fields"]["yaw"].get<double>(), 90, 0.01);
    ASSERT_EQ(Names(s["persistent"]), (std::vector<std::string>{"Player Hands"}));
    EXPECT_EQ(s["persistent"][0]["components"][0]["fields"]["started"], 3);
    EXPECT_FALSE(Contains(r.err, "[warning]")) << r.err;
}

// Status 2 stands for content that cannot be used, here and in the script tests below. Bad
// options, a missing build list or no window give 1, as OtherFailuresExitWithStatusOne checks.
TEST_F(RunTest, BadSceneDataExitsWithStatusTwoNamingFileObjectAndField) {
    Result r = Run({"--headless", "--frames", "5", "--scene", (kFixtures / "invalid.json").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "invalid.json")) << r.err;
    EXPECT_TRUE(Contains(r.err, "/Block/Guard")) << r.err;
    EXPECT_TRUE(Contains(r.err, "field \"speed\"")) << r.err;
    EXPECT_FALSE(fs::exists(snapshot)) << "nothing ran, so there is nothing to show";
}

TEST_F(RunTest, AFailedSceneChangeStopsAHeadlessRunAfterThatFrame) {
    Result r = Run({"--headless", "--frames", "100", "--script", (kFixtures / "broken-script.json").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "scenes/Broken.json")) << r.err;
    EXPECT_TRUE(Contains(r.err, "/Yard/Crane")) << r.err;
    EXPECT_TRUE(Contains(r.err, "field \"speed\"")) << r.err;
    // Unlike a start scene that fails to load, this failure comes after frames have run, so a
    // snapshot is still written. Its frame number shows that the run stopped long before the 100
    // frames asked for.
    Json s = Snapshot();
    EXPECT_EQ(s["scene"], "A") << "the old scene stays";
    EXPECT_EQ(s["frame"], 7) << "the call at 0.1 s runs in frame 7 and its swap fails at that frame's end";
}

TEST_F(RunTest, AScriptThatAsksForASceneOutsideTheBuildListExitsWithStatusTwo) {
    Result r = Run({"--headless", "--frames", "100", "--script", (kFixtures / "outside-script.json").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(Contains(r.err, "scene \"Nowhere\" is not in the build list")) << r.err;
    EXPECT_EQ(Snapshot()["scene"], "A");
}

TEST_F(RunTest, AStoreThatCannotBeOpenedIsSaidOnScreenAndInTheLog) {
    // A directory in the place of the store file cannot be opened as a database, whatever rights
    // the test runs with. Taking away permissions would not stop a test run as root.
    fs::create_directories(dataDir / "prefs.sqlite");
    Result r = Run({"--headless", "--frames", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Contains(r.err, "playing on a copy in memory")) << r.err;
    Json s = Snapshot();
    const Json* notice = Find(s["persistent"], "Store Notice");
    ASSERT_NE(notice, nullptr) << s["persistent"].dump();
    EXPECT_TRUE((*notice)["activeInHierarchy"].get<bool>());
    // Searches the object's whole JSON text, so the test does not depend on which component or
    // field carries the message.
    EXPECT_TRUE(Contains((*notice)["children"][0]["children"][0].dump(), "The saved game cannot be opened"));
    EXPECT_TRUE(fs::is_directory(dataDir / "prefs.sqlite")) << "nothing is moved or written over";
}

TEST_F(RunTest, EachRunHasItsOwnLogAndOnlyTheLastFewAreKept) {
    // The seed marks which run wrote which log. Each start moves the older logs one number up, so
    // after five runs log.txt is from run 5, log.3.txt from run 2, and the log of run 1 is gone.
    for (int run = 1; run <= 5; ++run)
        ASSERT_EQ(Run({"--headless", "--frames", "1", "--seed", std::to_string(run)}).status, 0);
    const std::pair<const char*, int> kept[] = {{"log.txt", 5}, {"log.1.txt", 4}, {"log.2.txt", 3}, {"log.3.txt", 2}};
    for (const auto& [file, seed] : kept) {
        SCOPED_TRACE(file);
        const std::string text = ReadFile(dataDir / file);
        EXPECT_TRUE(Contains(text, "random seed " + std::to_string(seed))) << text;
        // The first and the last match are the same only if there is exactly one; the check above
        // has already ruled out none.
        EXPECT_EQ(text.find("random seed"), text.rfind("random seed")) << "one run per file";
    }
    EXPECT_FALSE(fs::exists(dataDir / "log.4.txt"));
}

TEST_F(RunTest, AMissingScriptIsNamed) {
    Result r = Run({"--headless", "--frames", "5", "--script", (dir / "no-such-script.json").string()});
    EXPECT_EQ(r.status, 2);
    // The match begins with the bracket that closes the log line's tag, so the message itself must
    // open with the path.
    EXPECT_TRUE(Contains(r.err, "] " + (dir / "no-such-script.json").string() + ": cannot read the file")) << r.err;
}

TEST_F(RunTest, OtherFailuresExitWithStatusOne) {
    struct Case {
        std::vector<std::string> args;
        Process::EnvChanges env;
        std::string message;
    };
    // Each message is a part of stderr, not the whole of it. The window cases unset the display
    // variables with nullopt, so that a desktop session running the tests does not lend the child
    // its own display.
    const Case cases[] = {
        {{"--headless", "--frames", "many"}, {}, "--frames: expected a whole number"},
        {{"--headless", "--screenshot", "3:shot.png"}, {}, "--screenshot needs a window"},
        {{"--frames", "2", "--screenshot", "3:shot.png"}, {}, "--screenshot: frame 3 comes after the last frame"},
        {{"--headless", "--bench", "warp"}, {}, "--bench: unknown benchmark \"warp\" (known: render, traffic, fighters, city, cityload, gameplay, startup)"},
        {{"--headless", "--bench", "render"}, {}, "--bench render measures drawing, so it needs a window"},
        {{"--frames", "1", "--bench", "city"}, {}, "--bench city measures the headless frame: add --headless"},
        {{"--headless", "--frames", "1", "--scale", "2"}, {}, "--scale sizes --bench city only"},
        {{"--headless", "--bench", "city", "--scale", "17"}, {}, "--scale: expected a whole number 1..16"},
        {{"--headless", "--frames", "1"}, {{"SIRENROW_ASSETS", (dir / "nowhere").string()}}, "no build.json"},
        {{"--frames", "1"},
         {{"SDL_VIDEODRIVER", "x11"}, {"DISPLAY", std::nullopt}},
         "cannot open a window"},
        {{"--frames", "1"},
         {{"SDL_VIDEODRIVER", std::nullopt}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}},
         "no display"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Result r = Run(c.args, c.env);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(Contains(r.err, c.message)) << r.err;
        // The snapshot is not removed between cases, so one written by an early case would fail
        // the later ones too; the first failing case is the one to look at.
        EXPECT_FALSE(fs::exists(snapshot));
    }
}

TEST_F(RunTest, HelpGoesToStdout) {
    Result r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(Contains(r.out, "Usage: sirenrow")) << r.out;
    EXPECT_FALSE(fs::exists(dataDir)) << "asking for help touches nothing";
}

TEST_F(RunTest, TheDefaultDataDirHoldsTheStoreAndTheLog) {
    fs::path xdg = dir / "xdg";
    // Uses Start because Run would pass a data directory. Pointing XDG_DATA_HOME into the test's
    // folder keeps the run away from the user's own saved game and has the files removed with the
    // rest.
    auto p = Start({"--headless", "--frames", "2"}, {{"XDG_DATA_HOME", xdg.string()}});
    ASSERT_EQ(p->Wait(), 0) << p->Stderr();
    EXPECT_TRUE(fs::is_regular_file(xdg / "sirenrow" / "prefs.sqlite"));
    EXPECT_TRUE(Contains(ReadFile(xdg / "sirenrow" / "log.txt"), "scene \"A\" loaded"));
}

TEST_F(RunTest, PrefsFromTheCommandLineAreStoredWithTheirTypes) {
    Result r = Run({"--headless", "--frames", "1", "--pref", "PlayerCash=1234", "--pref", "Mode=Police"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Opened only after the child has ended, through the game's own Store, so the values are read
    // back the way a later run would read them.
    std::unique_ptr<Store> store = Store::Open(dataDir / "prefs.sqlite");
    EXPECT_EQ(store->GetInt("PlayerCash", 0), 1234);
    EXPECT_EQ(store->GetString("Mode", ""), "Police");
    // The fallback is -1 because 0 could also come from turning the text into a number, which
    // would hide the mistake.
    EXPECT_EQ(store->GetInt("Mode", -1), -1) << "a text is not an integer";
}

TEST_F(RunTest, AWindowedRunKeepsTheSameLoop) {
    // SDL's offscreen driver gives the run a window without a display server, so this test also
    // works on a machine with no screen.
    Result r = Run({"--frames", "5"}, {{"SDL_VIDEODRIVER", "offscreen"}});
    ASSERT_EQ(r.status, 0) << r.err;
    Json s = Snapshot();
    EXPECT_EQ(s["scene"], "A");
    EXPECT_EQ(s["frame"], 5);
}

// Without --frames a run goes on until asked to stop; a stop request still
// ends it normally, with its snapshot.
TEST_F(RunTest, ARunWithoutAFrameLimitStopsCleanlyWhenAskedTo) {
    const std::pair<std::vector<std::string>, Process::EnvChanges> cases[] = {
        {{"--headless"}, {}},
        {{}, {{"SDL_VIDEODRIVER", "offscreen"}}},
    };
    for (const auto& [mode, env] : cases) {
        SCOPED_TRACE(mode.empty() ? "windowed" : "headless");
        // Clears what the headless pass left. With its snapshot still in place, the windowed pass
        // could meet the frame check below without having written one.
        fs::remove_all(dataDir);
        fs::remove(snapshot);
        std::vector<std::string> args = mode;
        args.insert(args.end(), {"--data-dir", dataDir.string(), "--snapshot", snapshot.string()});
        // Run would block in Wait, while this test has to send a signal to a child that is still
        // running.
        auto p = Start(args, env);
        // Wait until the frame loop is surely running: the scene is loaded
        // just before it starts. Stderr is unbuffered, unlike the log file.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Ends at the message, at the child's early exit or after 60 s. Checking that the child
        // still runs keeps a failed start from costing the full minute.
        while (p->Running() && !Contains(p->Stderr(), "scene \"A\" loaded") &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The message comes before the first frame, so this pause leaves time for some frames to
        // run, which the last check needs.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        p->Signal(SIGTERM);
        // A child ended by the signal itself would give 128 + 15 = 143, so 0 shows that the game
        // caught the request and left by its normal way out.
        ASSERT_EQ(p->Wait(), 0) << p->Stderr();
        EXPECT_GT(Snapshot()["frame"].get<int>(), 0);
    }
}

}  // namespace
}  // namespace sr::test
