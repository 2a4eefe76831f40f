/*
 * Turns a source's fields and calls into requests to the world's AudioSystem, which keeps the
 * playback state. Play and PlayOneShot check that the source is enabled, look the clip up by name
 * and start it there. Disabling the source stops its one-shots along with its main clip.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace sr {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("pitch", &AudioSource::pitch)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .field("rolloffMode", &AudioSource::rolloffMode)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("PlayOneShot", static_cast<void (AudioSource::*)(std::string)>(&AudioSource::PlayOneShot));
}

bool AudioSource::CanPlay() const {
    if (isActiveAndEnabled()) return true;
    Log::Warn("audio: {} is switched off; it cannot play", gameObject().Path());
    return false;
}

void AudioSource::Play() {
    if (!CanPlay()) return;
    AudioSystem& audio = world().GetSystem<AudioSystem>();
    // Passing false spares the one-shots. This comes before the clip checks, so Play with an empty
    // or unknown clip still ends the one that was playing.
    audio.StopSource(*this, false);
    if (clip.empty()) {
        Log::Warn("audio: {} has no clip to play", gameObject().Path());
        return;
    }
    if (const AudioClip* c = audio.Clip(clip.name)) audio.Start(*this, *c, loop, 1.0f, false);
}

void AudioSource::PlayOneShot(std::string name) { PlayOneShot(std::move(name), 1.0f); }

void AudioSource::PlayOneShot(std::string name, float volumeScale) {
    if (!CanPlay()) return;
    AudioSystem& audio = world().GetSystem<AudioSystem>();
    // Nothing is stopped first, so one-shots overlap each other and the main clip. The source's
    // own loop setting is ignored: the sound runs once.
    if (const AudioClip* c = audio.Clip(name)) audio.Start(*this, *c, false, volumeScale, true);
}

void AudioSource::Stop() {
    // Without an audio system there is nothing to stop, so the call does nothing.
    if (AudioSystem* audio = world().FindSystem<AudioSystem>()) audio->StopSource(*this, true);
}

bool AudioSource::isPlaying() const {
    // Asked every frame by engines and the like; a found system lives as long as the world.
    if (!audio_) audio_ = world().FindSystem<AudioSystem>();
    // Until a system is found the answer is false, and each call searches again.
    return audio_ && audio_->IsPlaying(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace sr
