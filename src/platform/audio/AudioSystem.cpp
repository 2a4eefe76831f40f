/*
 * Keeps a table of voices, one per mixer channel, and moves each along on the game's real-time
 * clock, whether or not a sound device is open. Start claims a free voice, AfterLateUpdate
 * advances and refreshes the active ones, and Halt frees them. When the device is open, voice n
 * drives mixer channel n: the channel loops a silent chunk while a ChannelStream registered as its
 * effect handles the clip. Calls to the mixer are therefore guarded by `deviceOpen_`, and the
 * bookkeeping is not.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/core/DataError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace sr {

namespace {

// SDL_mixer's channels are global: one world at a time drives them.
AudioSystem* deviceOwner = nullptr;

constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kBufferFrames = 1024;
constexpr int kCarrierFrames = 4096;

}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world), clips_(ClipSynth::All()) { OpenDevice(); }

// Channels are halted before the chunk they play is freed, and the chunk goes before the device
// closes. The audio subsystem is shut down only if this object started it.
AudioSystem::~AudioSystem() {
    if (!deviceOpen_) return;
    Mix_HaltChannel(-1);
    Mix_FreeChunk(carrier_);
    Mix_CloseAudio();
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOwner = nullptr;
}

// Each early return leaves `deviceOpen_` false, which is all the other methods need to carry on in
// silence.
void AudioSystem::OpenDevice() {
    if (deviceOwner) {
        Log::Info("audio: another world holds the sound device; this one plays silence");
        return;
    }
    // A headless run has no window and asks for no driver: it stays silent
    // rather than reach for whatever sound hardware the machine has.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !std::getenv("SDL_AUDIODRIVER")) {
        Log::Info("audio: no window and no SDL_AUDIODRIVER; playing silence");
        return;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warn("audio: no sound device ({}); playing silence", SDL_GetError());
            return;
        }
        ownsAudioSubsystem_ = true;
    }
    int format = 0;
    if (Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kBufferFrames) != 0 ||
        Mix_QuerySpec(&deviceRate_, reinterpret_cast<Uint16*>(&format), &deviceChannels_) == 0 ||
        format != AUDIO_S16SYS) {
        Log::Warn("audio: cannot open the sound device ({}); playing silence", Mix_GetError());
        // A format other than 0 here means the device did open but with different samples, so it
        // has to be closed again.
        if (format != 0) Mix_CloseAudio();
        if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsAudioSubsystem_ = false;
        return;
    }
    Mix_AllocateChannels(kChannels);
    // For stereo this is 4096 * 2 * 2 = 16384 bytes. Mix_QuickLoad_RAW does not copy them, so
    // `silence_` must not be resized or freed while the chunk is in use.
    silence_.assign(static_cast<std::size_t>(kCarrierFrames * deviceChannels_) * sizeof(std::int16_t), 0);
    carrier_ = Mix_QuickLoad_RAW(silence_.data(), static_cast<Uint32>(silence_.size()));
    deviceOpen_ = true;
    deviceOwner = this;
    Log::Info("audio: {} Hz, {} channels on the {} driver", deviceRate_, deviceChannels_,
              SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown");
}

// Voices hold on to the returned pointer, so an entry must stay in `clips_` while its clip is
// playing.
const AudioClip* AudioSystem::Clip(std::string_view descriptor) {
    auto it = clips_.find(descriptor);
    if (it != clips_.end()) return &it->second;
    Log::Error("audio: {}", ClipSynth::UnknownMessage(descriptor));
    return nullptr;
}

// Refreshes the sounding voices at once, so the change does not wait for the next AfterLateUpdate.
void AudioSystem::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
    for (std::size_t ch = 0; ch < voices_.size(); ++ch)
        if (voices_[ch].active)
            if (AudioSource* s = voices_[ch].source.get()) Refresh(ch, *s);
}

// Takes the lowest free channel. When none is free the new sound is dropped with a warning and -1
// comes back; a playing sound is never cut off for it.
int AudioSystem::Start(AudioSource& source, const AudioClip& clip, bool loop, float volumeScale, bool oneShot) {
    std::size_t channel = voices_.size();
    for (std::size_t ch = 0; ch < voices_.size() && channel == voices_.size(); ++ch)
        if (!voices_[ch].active) channel = ch;
    if (channel == voices_.size()) {
        Log::Warn("audio: all {} channels busy; \"{}\" on {} is dropped", kChannels, clip.name,
                  source.gameObject().Path());
        return -1;
    }
    Voice& v = voices_[channel];
    v = Voice{&source, &clip, 0, loop, oneShot, true, volumeScale, 0};
    // Clip samples per device frame: a 22050 Hz clip at pitch 2 on a 44100 Hz device gives 1. A
    // negative pitch counts as 0, which holds the sound in place.
    double step = std::max(source.pitch, 0.0f) * clip.sampleRate / deviceRate_;
    if (deviceOpen_) {
        // The mixer runs effects on its own thread, so the channel is stopped and its old effect
        // removed before the stream is set up anew.
        Mix_HaltChannel(static_cast<int>(channel));
        Mix_UnregisterAllEffects(static_cast<int>(channel));
        streams_[channel].Begin(clip, loop, step, deviceChannels_);
        Mix_RegisterEffect(static_cast<int>(channel), &ChannelStream::Effect, nullptr, &streams_[channel]);
    }
    // Volume and panning are set before the channel starts, so its first buffer is already right.
    // The silent chunk then loops without end, and only Halt stops it.
    Refresh(channel, source);
    if (deviceOpen_) Mix_PlayChannel(static_cast<int>(channel), carrier_, -1);
    return static_cast<int>(channel);
}

void AudioSystem::Halt(std::size_t channel) {
    voices_[channel].active = false;
    voices_[channel].volume = 0;
    if (deviceOpen_) Mix_HaltChannel(static_cast<int>(channel));
}

void AudioSystem::StopSource(const AudioSource& source, bool includeOneShots) {
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        const Voice& v = voices_[ch];
        if (v.active && v.source.get() == &source && (includeOneShots || !v.oneShot)) Halt(ch);
    }
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    for (const Voice& v : voices_)
        if (v.active && !v.oneShot && v.source.get() == &source) return true;
    return false;
}

// The clip started by Play comes first, then one-shots in channel order: one-shots on 0 and 5 with
// the main clip on 2 give 2, 0, 5.
std::vector<int> AudioSystem::ChannelsOf(const AudioSource& source) const {
    std::vector<int> found;
    for (std::size_t ch = 0; ch < voices_.size(); ++ch)
        if (voices_[ch].active && voices_[ch].source.get() == &source) found.push_back(static_cast<int>(ch));
    std::stable_partition(found.begin(), found.end(),
                          [&](int ch) { return !voices_[static_cast<std::size_t>(ch)].oneShot; });
    return found;
}

AudioListener* AudioSystem::Listener() const {
    AudioListener* l = listener_.get();
    if (l && l->isActiveAndEnabled()) return l;
    // Without a listener, look again at most once a frame, not once per sound.
    if (listenerSearched_ == world_.time().frameCount) return nullptr;
    // Noted before the search, so a search that finds nothing is not repeated this frame; a
    // listener enabled later in the frame is found in the next one.
    listenerSearched_ = world_.time().frameCount;
    l = nullptr;
    for (AudioListener* candidate : world_.FindObjectsOfType<AudioListener>())
        if (!l && candidate->isActiveAndEnabled()) l = candidate;
    listener_ = l;
    return l;
}

// With minDistance 1 and distance 4, logarithmic falloff is 1 / 4 = 0.25, and a blend of 0.5 lifts
// it to 0.5 + 0.5 * 0.25 = 0.625. Linear from 1 to 11 gives (11 - 6) / 10 = 0.5 at distance 6.
// Flat sounds, and all sounds while there is no listener, get 1.
float AudioSystem::Attenuation(const AudioSource& source) const {
    float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    AudioListener* listener = blend > 0 ? Listener() : nullptr;
    if (!listener) return 1;
    float d = glm::distance(source.transform().position(), listener->transform().position());
    // The floor keeps the logarithmic division away from zero, and `maxD` is never below `minD`,
    // so the linear range cannot turn negative.
    float minD = std::max(source.minDistance, 0.001f);
    float maxD = std::max(source.maxDistance, minD);
    float falloff = 1;
    if (d > minD) {
        if (source.rolloffMode == RolloffMode::Linear) falloff = maxD > minD ? std::max(0.0f, (maxD - d) / (maxD - minD)) : 0.0f;
        else falloff = minD / std::min(d, maxD);
    }
    return 1.0f - blend + blend * falloff;
}

// Recomputes a voice from its source's present fields, so changes to volume, pitch or position
// reach a sound already playing. `v.volume` is set before the device check and so is the same in a
// silent run.
void AudioSystem::Refresh(std::size_t channel, const AudioSource& source) {
    Voice& v = voices_[channel];
    float gain = master_ * std::clamp(source.volume, 0.0f, 1.0f) * std::max(v.volumeScale, 0.0f) * Attenuation(source);
    v.volume = static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * kMaxVolume));
    if (!deviceOpen_) return;
    int ch = static_cast<int>(channel);
    Mix_Volume(ch, v.volume);
    streams_[channel].SetStep(std::max(source.pitch, 0.0f) * v.clip->sampleRate / deviceRate_);
    // Pan toward the listener's side of the sound, as far as the sound is 3D.
    float pan = 0;
    AudioListener* listener = source.spatialBlend > 0 ? Listener() : nullptr;
    if (listener) {
        // A sound right at the listener has no direction, and normalizing a zero vector would give
        // NaN, so it stays centred.
        vec3 offset = source.transform().position() - listener->transform().position();
        if (glm::length(offset) > 1e-4f)
            pan = glm::dot(glm::normalize(offset), listener->transform().right()) * std::clamp(source.spatialBlend, 0.0f, 1.0f);
    }
    // Panning only lowers the far side: pan 0 gives 255 on both, and pan 0.25 gives 191 on the
    // left with the right clamped at 255.
    auto side = [](float x) { return static_cast<Uint8>(std::lround(255 * std::clamp(x, 0.0f, 1.0f))); };
    Mix_SetPanning(ch, side(1 - pan), side(1 + pan));
}

void AudioSystem::AfterLateUpdate(World& world) {
    float dt = world.time().unscaledDeltaTime;
    for (std::size_t ch = 0; ch < voices_.size(); ++ch) {
        Voice& v = voices_[ch];
        if (!v.active) continue;
        AudioSource* source = v.source.get();
        if (!source) {
            // The source was destroyed while its sound was playing, so the channel is freed here.
            Halt(ch);
            continue;
        }
        auto count = static_cast<double>(v.clip->samples.size());
        // Position counts clip samples: 0.02 seconds of a 44100 Hz clip at pitch 1 adds 882.
        v.position += static_cast<double>(dt) * std::max(source->pitch, 0.0f) * v.clip->sampleRate;
        if (v.position >= count) {
            // The game's clock decides when a sound ends, so the game sees
            // the same thing with or without a device; the device's tail
            // trails by at most one buffer.
            if (!v.loop || count == 0) {
                Halt(ch);
                continue;
            }
            // Keeps the overshoot, so loops do not drift: position 1100 in a clip of 1000 samples
            // becomes 100. Empty clips were halted above, which avoids fmod by zero.
            v.position = std::fmod(v.position, count);
        }
        Refresh(ch, *source);
    }
}

}  // namespace sr
