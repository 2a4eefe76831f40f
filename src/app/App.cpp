#include "app/App.h"

#include "app/AllTypes.h"
#include "app/ContentSettings.h"
#include "app/Paths.h"
#include "app/PointerRaycast.h"
#include "app/CityBench.h"
#include "app/CityLoadBench.h"
#include "app/GameplayBench.h"
#include "app/RenderBench.h"
#include "app/StartupBench.h"
#include "app/StoreNotice.h"
#include "kits/shooter/FightersBench.h"
#include "kits/vehicle/TrafficBench.h"
#include "ads/AdProviders.h"
#include "frontend/Settings.h"
#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Snapshot.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipSynth.h"
#include "platform/content/AssetBundleSystem.h"
#include "platform/device/Application.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshSystem.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiSystem.h"
#include "platform/store/Prefs.h"
#include "platform/store/Store.h"

#include <chrono>
#include <csignal>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <stdexcept>

namespace sr {

namespace fs = std::filesystem;

namespace {

constexpr float kWindowFrame = 1.0f / 60.0f;

volatile std::sig_atomic_t gStopRequested = 0;

// A bake of a large navmesh may be under way inside the frame: it stops too.
extern "C" void RequestStop(int) {
    gStopRequested = 1;
    NavMeshBuilder::Interrupt();
}

// Ctrl-C or a TERM from a test harness ends a headless run like --frames
// does, so the snapshot is still written and the store closed cleanly.
// (In a window SDL turns these signals into a quit event itself.)
class StopOnSignal {
public:
    StopOnSignal() {
        gStopRequested = 0;
        previousInt_ = std::signal(SIGINT, RequestStop);
        previousTerm_ = std::signal(SIGTERM, RequestStop);
    }
    ~StopOnSignal() {
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
    }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

private:
    void (*previousInt_)(int);
    void (*previousTerm_)(int);
};

const char* Env(const char* name) { return std::getenv(name); }

double ProcessorMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The processor time a frame takes, read at its start and when its work is done.
// The main thread's span is read inside the process's, so the process never
// seems to have spent less than the one thread.
class FrameProcessorTime {
public:
    FrameProcessorTime() : process_(ProcessorMs(CLOCK_PROCESS_CPUTIME_ID)), thread_(ProcessorMs(CLOCK_THREAD_CPUTIME_ID)) {}
    FrameStats::Frame Done(double workSeconds, double intervalSeconds) const {
        const double thread = ProcessorMs(CLOCK_THREAD_CPUTIME_ID) - thread_;
        const double process = ProcessorMs(CLOCK_PROCESS_CPUTIME_ID) - process_;
        return {workSeconds * 1000, intervalSeconds * 1000, process, thread};
    }

private:
    double process_;
    double thread_;
};

void WriteSnapshotFile(const World& world, const fs::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << WriteSnapshot(world).dump(2) << '\n';
    out.close();
    if (!out) throw std::runtime_error("cannot write the snapshot to " + file.string());
}

}  // namespace

App::App(CommandLine options, fs::path programDir) : options_(std::move(options)), programDir_(std::move(programDir)) {}

int App::Run() {
    try {
        return RunOrThrow();
    } catch (const DataError& e) {
        Log::Error("{}", e.what());
        return kExitBadData;
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
        return kExitFailure;
    }
}

void App::CheckDrawingOptions() const {
    if (!options_.screenshots.empty() && options_.headless)
        throw UsageError("--screenshot needs a window, and a --headless run has none: leave out --headless "
                         "(under xvfb-run on a machine without a display)");
    // (--frames counts per quality level in a benchmark, so there it bounds nothing.)
    for (const CommandLine::Screenshot& shot : options_.screenshots)
        if (options_.frames && !options_.bench && shot.frame > *options_.frames)
            throw UsageError("--screenshot: frame " + std::to_string(shot.frame) +
                             " comes after the last frame of the run (--frames " + std::to_string(*options_.frames) + ")");
    if (options_.bench && *options_.bench != RenderBench::kName && *options_.bench != TrafficBench::kName &&
        *options_.bench != FightersBench::kName && *options_.bench != CityBench::kName &&
        *options_.bench != CityLoadBench::kName && *options_.bench != GameplayBench::kName &&
        *options_.bench != StartupBench::kName)
        throw UsageError("--bench: unknown benchmark \"" + *options_.bench + "\" (known: " +
                         std::string(RenderBench::kName) + ", " + std::string(TrafficBench::kName) + ", " +
                         std::string(FightersBench::kName) + ", " + std::string(CityBench::kName) + ", " +
                         std::string(CityLoadBench::kName) + ", " + std::string(GameplayBench::kName) + ", " +
                         std::string(StartupBench::kName) + ")");
    if (options_.bench && (*options_.bench == RenderBench::kName || *options_.bench == CityLoadBench::kName) &&
        options_.headless)
        throw UsageError("--bench " + *options_.bench + " measures drawing, so it needs a window: leave out --headless");
    if (options_.bench && (*options_.bench == CityBench::kName || *options_.bench == GameplayBench::kName) &&
        !options_.headless)
        throw UsageError("--bench " + *options_.bench + " measures the headless frame: add --headless");
    if (options_.scale != 1 && (!options_.bench || *options_.bench != CityBench::kName))
        throw UsageError("--scale sizes --bench city only");
}

int App::RunOrThrow() {
    CheckDrawingOptions();
    // The sound is made on workers while the store, the window and the first
    // scene open, instead of holding up the first frame.
    ClipSynth::MakeAllAhead();

    fs::path dataDir = options_.dataDir ? *options_.dataDir : DefaultDataDir(Env);
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) throw std::runtime_error("cannot create the data directory " + dataDir.string() + ": " + ec.message());
    Log::OpenFile(dataDir);
    NavMeshSystem::SetDefaultCacheDirectory(dataDir / "navmesh");
    NavMeshSystem::SetShippedCacheDirectory(programDir_ / "navmesh");

    // The store outlives the world so that OnDestroy calls can still save.
    std::unique_ptr<Store> store = Store::Open(dataDir / "prefs.sqlite");
    Prefs::Bind(store.get());
    struct Unbind {
        ~Unbind() { Prefs::Bind(nullptr); }
    } unbind;
    for (const CommandLine::Pref& pref : options_.prefs) {
        if (pref.number) Prefs::SetInt(pref.key, *pref.number);
        else Prefs::SetString(pref.key, pref.text);
        Log::Info("stored \"{}\" = {}", pref.key, pref.text);
    }

    std::uint32_t seed = options_.seed ? *options_.seed : std::random_device{}();
    Random::InitState(seed);

    TypeRegistry types;
    RegisterAllTypes(types);

    fs::path assets = FindAssetsRoot(Env, programDir_);
    if (!fs::is_regular_file(assets / "build.json", ec))
        throw std::runtime_error("no build.json in the assets folder " + fs::absolute(assets, ec).string() +
                                 " (set SIRENROW_ASSETS to the game's assets folder)");
    Log::Info("data in {}, assets in {}, random seed {}", dataDir.string(), assets.string(), seed);

    // The graphics level the player chose last time, set before the window
    // opens so that the renderer builds that level's shaders while the game
    // starts rather than in the first frame that draws the city. (The
    // settings component sets it again, with the rest of its settings.)
    if (Prefs::HasKey(Settings::kQualityKey))
        QualitySettings::SetQualityLevel(Prefs::GetInt(Settings::kQualityKey, QualitySettings::kDefaultLevel));

    // The window comes before the world: what draws will need it while
    // objects are made and until they are gone.
    std::unique_ptr<Window> window;
    if (!options_.headless) window = Window::Open("Siren Row", 1280, 720);

    World world(types, assets);
    InstallAdProviders(world, dataDir);
    // Bundles shipped beside the game are fetched from the program's folder
    // or the assets folder; everything else over http or https.
    world.GetSystem<AssetBundleSystem>().UseCache(
        DownloadCache(dataDir / "bundles", AddressRules({programDir_, assets}), ContentSettings::Load(assets)));
    Application::SetDevelopmentRun(options_.dev);
    if (!store->problem().empty()) StoreNotice::Show(world, store->problem());
    world.GetSystem<InputSystem>().pointers().SetRaycaster(ObjectUnderPointer);
    Renderer* renderer = nullptr;
    if (window) {
        renderer = &world.GetSystem<Renderer>();
        renderer->AttachWindow(*window);
        for (const CommandLine::Screenshot& shot : options_.screenshots) renderer->RequestScreenshot(shot.frame, shot.file);
        // Made up front rather than at the first sound, whose frame would
        // otherwise wait for the clips still being made; and the interface
        // system so that F3 shows the overlay in scenes without a canvas.
        world.GetSystem<AudioSystem>();
        world.GetSystem<UiSystem>();
    }
    if (options_.bench && *options_.bench == TrafficBench::kName) return TrafficBench(world).Run(options_.frames);
    if (options_.bench && *options_.bench == FightersBench::kName) return FightersBench(world).Run(options_.frames);
    if (options_.bench && *options_.bench == CityBench::kName) return CityBench(world, options_.scale).Run(options_.frames);
    if (options_.bench && *options_.bench == GameplayBench::kName) return GameplayBench(world).Run(options_.frames);
    if (options_.bench && *options_.bench == StartupBench::kName)
        return StartupBench(world, dataDir, window != nullptr).Run(options_.frames);
    if (options_.bench && *options_.bench == CityLoadBench::kName)
        return CityLoadBench(world, *window, *renderer).Run(options_.scene.value_or("GamePlay"), options_.frames);
    if (options_.bench) return RenderBench(world, *window, *renderer).Run(options_.scene, options_.frames);

    SceneManager& scenes = world.sceneManager();
    scenes.LoadBuildList();
    if (options_.scene) {
        scenes.LoadSceneNow(*options_.scene);
    } else {
        if (scenes.buildList().empty()) throw DataError("build.json: the build list is empty, so there is no start-up scene");
        scenes.LoadSceneNow(scenes.buildList().front().name);
    }
    if (options_.script) scenes.LoadPersistent(*options_.script);

    int status = window ? RunWindowed(world) : RunHeadless(world);
    if (options_.frameStats) {
        std::printf("%s\n", frameStats_.Json().dump().c_str());
        std::fflush(stdout);
    }
    if (options_.snapshot) WriteSnapshotFile(world, *options_.snapshot);
    if (status == kExitOk && renderer)
        if (std::optional<std::int64_t> missed = renderer->firstPendingScreenshot())
            throw std::runtime_error("the run ended before frame " + std::to_string(*missed) +
                                     ", so its screenshot was not written");
    return status;
}

int App::RunHeadless(World& world) {
    StopOnSignal stopOnSignal;
    const SceneManager& scenes = world.sceneManager();
    for (std::int64_t done = 0; FramesLeft(done); ++done) {
        if (gStopRequested) {
            Log::Info("stopping on a signal after frame {}", world.time().frameCount);
            break;
        }
        const FrameProcessorTime processor;
        const auto start = std::chrono::steady_clock::now();
        world.Frame(options_.dt);
        const double work = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        CountFrame(world, processor.Done(work, work));
        if (world.quitRequested()) break;
        // A scripted run that cannot reach its next scene has nothing left to
        // prove; the old scene would only run on and hide the failure.
        if (scenes.lastError()) {
            Log::Error("stopping after frame {}: a scene change failed: {}", world.time().frameCount,
                       *scenes.lastError());
            return kExitBadData;
        }
    }
    return kExitOk;
}

int App::RunWindowed(World& world) {
    double previous = Window::Seconds();
    for (std::int64_t done = 0; FramesLeft(done); ++done) {
        world.GetSystem<InputSystem>().PumpEvents();
        if (world.quitRequested()) break;
        const FrameProcessorTime processor;
        double start = Window::Seconds();
        float dt = done == 0 ? kWindowFrame : static_cast<float>(start - previous);
        previous = start;
        world.Frame(dt);
        const double work = Window::Seconds() - start;
        FrameStats::Frame figures = processor.Done(work, 0);
        if (world.quitRequested()) break;
        // Where the swap does not wait for the display (no vsync, Xvfb),
        // pace the loop to the display rate by sleeping off the rest of the frame.
        Window::Sleep(kWindowFrame - work);
        figures.intervalMs = (Window::Seconds() - start) * 1000;
        CountFrame(world, figures);
    }
    return kExitOk;
}

void App::CountFrame(World& world, const FrameStats::Frame& frame) {
    if (!options_.frameStats) return;
    // Writing a picture out is no part of the game's frame.
    for (const CommandLine::Screenshot& shot : options_.screenshots)
        if (shot.frame == world.time().frameCount) return;
    frameStats_.Add(world.sceneManager().GetActiveScene().name, frame);
}

}  // namespace sr
