/*
 * Turns "synth:" descriptors into PCM clips by looking them up in one constant recipe table. Find
 * does the lookup for both Knows and Make, and MakeEvery runs Make for each name on its own
 * thread. MakeAllAhead and All share a single once-flag and future, so whichever is called first
 * decides how the making runs and the other uses its result.
 */
#include "platform/audio/ClipSynth.h"

#include "platform/audio/ClipRecipes.h"
#include "platform/audio/Dsp.h"
#include "platform/core/DataError.h"

#include <algorithm>
#include <future>
#include <mutex>

namespace sr {

namespace {

struct Recipe {
    const char* name;
    // Held as a function pointer, so no samples are computed until Make calls it.
    std::vector<float> (*make)();
    float peak;  // loudness relative to full scale
    bool seamless;
};

// Effects peak near full scale; music sits lower, under the action.
constexpr Recipe kRecipes[] = {
    {"gunshot", recipes::Gunshot, 0.9f, false},      {"hit", recipes::Hit, 0.8f, false},
    {"death", recipes::Death, 0.75f, false},         {"explosion", recipes::Explosion, 0.95f, false},
    {"engine", recipes::Engine, 0.6f, true},         {"pickup", recipes::Pickup, 0.7f, false},
    {"click", recipes::Click, 0.6f, false},          {"music_menu", recipes::MenuMusic, 0.5f, true},
    {"music_city", recipes::CityMusic, 0.5f, true},  {"skid", recipes::Skid, 0.5f, true},
};

// The prefix is required and the rest must match a table name exactly: "synth:hit" is cut to "hit"
// and found, while a bare "hit" gives nullptr.
const Recipe* Find(std::string_view descriptor) {
    if (!descriptor.starts_with(ClipSynth::kPrefix)) return nullptr;
    std::string_view name = descriptor.substr(ClipSynth::kPrefix.size());
    for (const Recipe& r : kRecipes)
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& ClipSynth::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Recipe& r : kRecipes) n.push_back(std::string(kPrefix) + r.name);
        return n;
    }();
    return names;
}

bool ClipSynth::Knows(std::string_view descriptor) { return Find(descriptor) != nullptr; }

std::string ClipSynth::UnknownMessage(std::string_view descriptor) {
    std::string known;
    for (const std::string& n : Names()) known += (known.empty() ? "" : ", ") + n;
    return "unknown audio clip \"" + std::string(descriptor) + "\" (known: " + known + ")";
}

using ClipMap = std::map<std::string, AudioClip, std::less<>>;

namespace {

ClipMap MakeEvery() {
    // Each recipe is independent and the music beds take the longest, so
    // they are made side by side: start-up waits for the slowest only.
    std::vector<std::future<AudioClip>> made;
    // Every task is launched before any result is waited for; calling get inside this loop would
    // make the clips one after another.
    for (const std::string& name : ClipSynth::Names())
        made.push_back(std::async(std::launch::async, [name] { return ClipSynth::Make(name); }));
    ClipMap all;
    for (auto& clip : made) {
        // An exception thrown in a worker comes out here, and the future returned by Making then
        // holds it for callers of All.
        AudioClip c = clip.get();
        all.emplace(c.name, std::move(c));
    }
    return all;
}

// The one making of every clip, shared by whoever asks first and after.
std::shared_future<ClipMap>& Making() {
    // Stays an empty future until a call_once block assigns it, so both users go through
    // MakingStarted first.
    static std::shared_future<ClipMap> making;
    return making;
}

std::once_flag& MakingStarted() {
    static std::once_flag started;
    return started;
}

}  // namespace

void ClipSynth::MakeAllAhead() {
    std::call_once(MakingStarted(), [] { Making() = std::async(std::launch::async, MakeEvery).share(); });
}

const ClipMap& ClipSynth::All() {
    // Takes effect only if MakeAllAhead has not run: the deferred task then runs inside the first
    // get, on the calling thread.
    std::call_once(MakingStarted(), [] { Making() = std::async(std::launch::deferred, MakeEvery).share(); });
    return Making().get();
}

AudioClip ClipSynth::Make(std::string_view descriptor) {
    const Recipe* r = Find(descriptor);
    if (!r) throw DataError(UnknownMessage(descriptor));
    AudioClip clip;
    clip.name = std::string(descriptor);
    clip.sampleRate = dsp::kSampleRate;
    clip.samples = dsp::ToPcm16(r->make(), r->peak);
    clip.seamless = r->seamless;
    return clip;
}

}  // namespace sr
