/*
 * Times a start of the game by driving the world through its first scenes and reporting one JSON
 * line. Run opens the start-up scene, the menu and the city in that order, and every step goes
 * through Frame, which keeps the count and the worst frame that the report uses. FramesUntil turns
 * a scene change, which takes effect during later frames, into a wait with a time limit. Two
 * clocks are used: time since process start for the early figures, and a steady clock for the
 * rest.
 */
#include "app/StartupBench.h"

#include "app/BenchFigures.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/store/Prefs.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace sr {

namespace {

using Clock = BenchFigures::Clock;

constexpr float kFrame = 1.0f / 60.0f;
// Far more than any scene change should take, even under the sanitizers.
constexpr std::chrono::seconds kSceneChangeLimit{60};

}  // namespace

double StartupBench::SecondsSinceProcessStart() {
    // Field 22 of /proc/self/stat is the start in clock ticks after boot; the
    // command (field 2) is in parentheses and may hold spaces, so count after it.
    std::ifstream in("/proc/self/stat");
    // Returns 0 further down when this text is empty or cut short.
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last parenthesis is the right one, because the command itself may contain some: in "7
    // (a) b) S 1" the command is "a) b".
    const std::size_t afterCommand = stat.rfind(')');
    if (afterCommand == std::string::npos) return 0;
    std::istringstream fields(stat.substr(afterCommand + 2));
    std::string field;
    // Skips fields 3 to 21, leaving the stream in front of field 22.
    for (int i = 3; i < 22 && fields >> field; ++i) {
    }
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return 0;
    timespec now{};
    // The start ticks count time spent suspended, and so does this clock; CLOCK_MONOTONIC would
    // fall short after a suspend.
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double sinceBoot = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    // With 100 ticks a second, a start at tick 12345 is 123.45 s after boot; at 124.10 s the
    // result is 0.65.
    return sinceBoot - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double StartupBench::Frame() {
    const auto start = Clock::now();
    if (windowed_) world_.GetSystem<InputSystem>().PumpEvents();
    world_.Frame(kFrame);
    const double ms = BenchFigures::Ms(Clock::now() - start);
    // The first frame is left out because it has a figure of its own. The scene's name is read
    // after the frame, so a frame that ends in a scene swap is charged to the new scene.
    if (framesRun_ > 0 && ms > worstMs_) {
        worstMs_ = ms;
        worstScene_ = world_.sceneManager().GetActiveScene().name;
    }
    ++framesRun_;
    return ms;
}

bool StartupBench::FramesUntil(std::string_view scene) {
    const SceneManager& scenes = world_.sceneManager();
    for (const auto start = Clock::now(); Clock::now() - start < kSceneChangeLimit;) {
        // Sampled before the frame runs, so success means the scene was already active and has
        // since completed a whole frame.
        const bool arrived = scenes.GetActiveScene().name == scene;
        Frame();
        if (scenes.lastError()) {
            std::printf("startup bench: %s\n", scenes.lastError()->c_str());
            return false;
        }
        if (arrived) return true;
    }
    std::printf("startup bench: \"%.*s\" did not open within %lld s\n", static_cast<int>(scene.size()), scene.data(),
                static_cast<long long>(kSceneChangeLimit.count()));
    return false;
}

int StartupBench::Run(std::optional<std::int64_t> frames) {
    if (!Prefs::HasKey("Mode")) Prefs::SetString("Mode", "Police");
    if (!Prefs::HasKey("CurrentCharacter")) Prefs::SetInt("CurrentCharacter", 0);
    SceneManager& scenes = world_.sceneManager();
    scenes.LoadBuildList();
    if (scenes.buildList().empty()) {
        std::printf("startup bench: the build list is empty\n");
        return 1;
    }
    const std::string startScene = scenes.buildList().front().name;
    scenes.LoadSceneNow(startScene);
    Frame();
    // Taken after the frame, so it covers loading the process, setting up and the frame itself.
    const double firstFrameMs = SecondsSinceProcessStart() * 1000;

    scenes.LoadScene("Menu");
    if (!FramesUntil("Menu")) return 1;
    const double menuMs = SecondsSinceProcessStart() * 1000;

    // A first start: nothing in the player's navmesh cache.
    const std::filesystem::path coldCache = dataDir_ / "startup-bench-navmesh";
    // A run that stopped early can leave this folder behind, and its contents would make the cache
    // warm.
    std::filesystem::remove_all(coldCache);
    NavMeshSystem& nav = world_.GetSystem<NavMeshSystem>();
    nav.SetCacheDirectory(coldCache);
    // Comparing this count after the load tells whether a navmesh was baked on the way or none was
    // needed.
    const int bakesBefore = nav.recastBakes();
    const auto asked = Clock::now();
    scenes.LoadSceneAsync("GamePlay");
    const bool opened = FramesUntil("GamePlay");
    const double gameplayMs = BenchFigures::Ms(Clock::now() - asked);
    const bool baked = nav.recastBakes() > bakesBefore;
    if (!opened) return 1;

    const std::int64_t cityFrames = frames.value_or(kDefaultFrames);
    // These frames feed only the worst-frame figure and the count.
    for (std::int64_t f = 0; f < cityFrames; ++f) Frame();
    std::filesystem::remove_all(coldCache);

    // "frames" is the count for the whole run, loading included, not just those asked for in the
    // city.
    nlohmann::json line = {{"bench", kName},
                           {"window", windowed_},
                           {"first_frame_ms", BenchFigures::Round(firstFrameMs, 1)},
                           {"menu_ms", BenchFigures::Round(menuMs, 1)},
                           {"gameplay_ms", BenchFigures::Round(gameplayMs, 1)},
                           {"navmesh", baked ? "baked" : "shipped"},
                           {"frames", framesRun_},
                           {"worst_frame_ms", BenchFigures::Round(worstMs_, 1)},
                           {"worst_frame_scene", worstScene_},
                           {"peak_rss_mib", BenchFigures::Round(BenchFigures::PeakResidentMiB(), 1)}};
    std::printf("%s\n", line.dump().c_str());
    std::fflush(stdout);
    return 0;
}

}  // namespace sr
