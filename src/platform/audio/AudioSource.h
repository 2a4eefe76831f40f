#pragma once

#include "platform/audio/AudioClipName.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

#include <string>
#include <string_view>
#include <utility>

namespace sr {

class AudioSystem;

// How a 3D sound fades between minDistance and maxDistance.
enum class RolloffMode {
    Logarithmic,  // minDistance / distance: loud close up, a long quiet tail
    Linear,       // straight from full at minDistance to silent at maxDistance
};

template <>
struct EnumNames<RolloffMode> {
    static constexpr std::pair<std::string_view, RolloffMode> values[] = {{"Logarithmic", RolloffMode::Logarithmic},
                                                                          {"Linear", RolloffMode::Linear}};
};

// Plays clips from its object. With spatialBlend above 0 the sound fades
// with distance to the scene's AudioListener and pans to its side. Playback
// runs on real time (a paused game keeps its music), and the game-side state
// (isPlaying, the channel volumes) is the same with or without a sound device.
class AudioSource : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "AudioSource";
    static void Reflect(TypeBuilder<AudioSource>& t);

    AudioClipName clip;
    float volume = 1;          // 0..1
    bool loop = false;
    bool playOnAwake = false;  // plays whenever the source becomes enabled
    float spatialBlend = 0;    // 0: flat 2D, 1: fully 3D
    float pitch = 1;           // playback rate; 2 is an octave up
    float minDistance = 1;     // metres within which a 3D sound is at full volume
    float maxDistance = 500;   // metres: silent beyond (linear) or no quieter beyond (logarithmic)
    RolloffMode rolloffMode = RolloffMode::Logarithmic;

    // Starts `clip` from the beginning (restarting it when already playing);
    // a source that is switched off refuses, with a warning.
    void Play();
    // Plays `clip` once over whatever this source is playing; Stop ends it too.
    void PlayOneShot(std::string clip);
    void PlayOneShot(std::string clip, float volumeScale);
    void Stop();
    // True while the clip started by Play sounds (one-shots do not count).
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // A disabled source, or one on an inactive object, stays silent.
    bool CanPlay() const;

    mutable AudioSystem* audio_ = nullptr;  // once found
};

}  // namespace sr
