#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/ChannelStream.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace sr {

class AudioListener;
class AudioSource;
class World;

// The world's sound: the clips (made when the first world starts audio), the mixer device
// and which source plays what on which channel. Each frame, after
// LateUpdate (when every object has moved), it advances playback by real
// time and gives each channel its volume: master × source volume × one-shot
// scale × distance fall-off. Without a sound device everything but the
// mixer runs the same, so the game and its tests see the same state.
class AudioSystem : public System {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMaxVolume = 128;  // SDL_mixer's full channel volume

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    int order() const override { return 900; }
    void AfterLateUpdate(World& world) override;

    // False when playing silence: no sound device, or another world holds it.
    bool deviceOpen() const { return deviceOpen_; }
    float masterVolume() const { return master_; }
    void SetMasterVolume(float volume);

    // The clip for a descriptor; nullptr, with the error logged, for an unknown one.
    const AudioClip* Clip(std::string_view descriptor);
    const std::map<std::string, AudioClip, std::less<>>& clips() const { return clips_; }

    // Starts `clip` for `source` on a free channel; returns the channel, or
    // -1 (with a warning) when every channel is busy.
    int Start(AudioSource& source, const AudioClip& clip, bool loop, float volumeScale, bool oneShot);
    void StopSource(const AudioSource& source, bool includeOneShots);
    bool IsPlaying(const AudioSource& source) const;
    // Channels sounding for `source`, Play's first.
    std::vector<int> ChannelsOf(const AudioSource& source) const;
    // The volume (0..kMaxVolume) a channel was last given.
    int ChannelVolume(int channel) const { return voices_[static_cast<std::size_t>(channel)].volume; }
    // Distance fall-off of `source` for the current listener, 0..1 (1 without a listener or for 2D).
    float Attenuation(const AudioSource& source) const;

private:
    struct Voice {
        Ref<AudioSource> source;
        const AudioClip* clip = nullptr;
        double position = 0;  // in clip samples
        bool loop = false;
        bool oneShot = false;
        bool active = false;
        float volumeScale = 1;
        int volume = 0;
    };

    void OpenDevice();
    void Refresh(std::size_t channel, const AudioSource& source);
    void Halt(std::size_t channel);
    AudioListener* Listener() const;

    World& world_;
    const std::map<std::string, AudioClip, std::less<>>& clips_;
    std::array<Voice, kChannels> voices_;
    std::array<ChannelStream, kChannels> streams_;
    float master_ = 1;
    bool deviceOpen_ = false;
    bool ownsAudioSubsystem_ = false;
    int deviceRate_ = 44100;
    int deviceChannels_ = 2;
    std::vector<std::uint8_t> silence_;
    Mix_Chunk* carrier_ = nullptr;
    mutable Ref<AudioListener> listener_;
    mutable std::int64_t listenerSearched_ = -1;  // frame of the last search that found none
};

}  // namespace sr
