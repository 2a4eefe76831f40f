// What making the game's sounds costs at start-up, clip by clip, and what an
// animated frame costs per animator.
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/CoreTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <benchmark/benchmark.h>

namespace sr {
namespace {

// Times what sound synthesis costs, clip by clip and for the whole set, and what a world frame
// costs as the number of animators grows. The clip benchmarks go through ClipSynth by name and
// hand each result to DoNotOptimize, so the compiler can't drop the work. The animation benchmark
// builds its registry, world and crowd before its loop, which leaves only World::Frame inside the
// timing.
void BM_SynthesiseClip(benchmark::State& state, const char* name) {
    for (auto _ : state) benchmark::DoNotOptimize(ClipSynth::Make(name));
}

BENCHMARK_CAPTURE(BM_SynthesiseClip, gunshot, "synth:gunshot")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, explosion, "synth:explosion")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, engine, "synth:engine")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, music_menu, "synth:music_menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseClip, music_city, "synth:music_city")->Unit(benchmark::kMillisecond);

void BM_SynthesiseAll(benchmark::State& state) {
    // Makes the named clips one after another on this thread, so the figure can be set against
    // BM_FirstAll, where they are made side by side.
    for (auto _ : state)
        for (const std::string& name : ClipSynth::Names()) benchmark::DoNotOptimize(ClipSynth::Make(name));
}
BENCHMARK(BM_SynthesiseAll)->Unit(benchmark::kMillisecond);

// What start-up waits for: every clip, made side by side, once per process.
void BM_FirstAll(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ClipSynth::All().size());
}
// Held to one iteration because a second call in the same process would no longer include the
// synthesis.
BENCHMARK(BM_FirstAll)->Iterations(1)->Unit(benchmark::kMillisecond);

// A crowd of walking people: one frame of N animators with seven tracks each.
void BM_AnimatedFrame(benchmark::State& state) {
    Log::SetConsoleQuiet(true);
    TypeRegistry types;
    RegisterCoreTypes(types);
    RegisterAnimationTypes(types);
    World world(types, SIRENROW_ASSETS);
    // Keys pair a time with a value. First and last values match, so the loop closes without a
    // jump: LeftLeg goes 25, -25, 25 while RightLeg mirrors it. Paths start below the object
    // holding the Animator, so they must match the child names created further down.
    Json controller = Json::parse(R"({"states": {"Walk": {"loop": true, "tracks": [
        {"path": "Body", "property": "position", "keys": [[0, [0, 0, 0]], [0.5, [0, 0.03, 0]], [1, [0, 0, 0]]]},
        {"path": "Body/LeftLeg", "property": "rotation", "keys": [[0, [25, 0, 0]], [0.5, [-25, 0, 0]], [1, [25, 0, 0]]]},
        {"path": "Body/RightLeg", "property": "rotation", "keys": [[0, [-25, 0, 0]], [0.5, [25, 0, 0]], [1, [-25, 0, 0]]]},
        {"path": "Body/LeftArm", "property": "rotation", "keys": [[0, [-20, 0, 0]], [0.5, [20, 0, 0]], [1, [-20, 0, 0]]]},
        {"path": "Body/RightArm", "property": "rotation", "keys": [[0, [20, 0, 0]], [0.5, [-20, 0, 0]], [1, [20, 0, 0]]]},
        {"path": "Body/Head", "property": "rotation", "keys": [[0, [0, 0, 0]]]},
        {"path": "Body", "property": "rotation", "keys": [[0, [0, 0, 0]]]}]}}})");
    // Parsed once and shared by the whole crowd, so neither parsing nor a controller per person
    // enters the figures.
    AnimatorControllerRef shared = AnimatorController::Parse(controller, "inline");
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& person = world.CreateGameObject("Person");
        person.SetActive(false);  // enabled once its controller is set
        GameObject& body = world.CreateGameObject("Body");
        body.SetParent(&person);
        for (const char* part : {"Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"})
            world.CreateGameObject(part).SetParent(&body);
        person.AddComponent<Animator>()->controller = shared;
        person.SetActive(true);
    }
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    // Counts one item per animator per frame: 100 iterations with 50 people report 5,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Two crowd sizes let the frame's fixed cost be told apart from the animators': the difference
// between the results, divided by 49, approximates one animator.
BENCHMARK(BM_AnimatedFrame)->Arg(1)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sr

BENCHMARK_MAIN();
