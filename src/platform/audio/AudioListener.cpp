/*
 * Passes the static volume calls to the current world's AudioSystem; with no world running, the
 * volume reads as 1 and setting it does nothing.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace sr {

void AudioListener::Reflect(TypeBuilder<AudioListener>&) {}

float AudioListener::volume() {
    World* world = World::Current();
    return world ? world->GetSystem<AudioSystem>().masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (World* world = World::Current()) world->GetSystem<AudioSystem>().SetMasterVolume(volume);
}

}  // namespace sr
