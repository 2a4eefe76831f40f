#pragma once

#include "platform/core/Component.h"

#include <string_view>

namespace sr {

// The ears of the scene, usually on the camera: 3D sources fade with their
// distance to the first active listener. Also the game's master volume.
class AudioListener : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "AudioListener";
    static void Reflect(TypeBuilder<AudioListener>& t);

    // Master volume 0..1 over every sound, music and effects alike; 0 silences
    // everything. It belongs to the running world, so it outlives scene changes.
    static float volume();
    static void SetVolume(float volume);
};

}  // namespace sr
