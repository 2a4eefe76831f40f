/*
 * Keeps a short list of noises, dropping stale ones on each report and each read.
 */
#include "kits/shooter/ShooterNoise.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace sr {

void ShooterNoise::Report(vec3 position, GameObject* source) {
    recent();
    noises_.push_back({position, source, world_.time().frameCount});
}

const std::vector<ShooterNoise::Noise>& ShooterNoise::recent() {
    const std::int64_t now = world_.time().frameCount;
    // At frame 10, noises from frames 9 and 10 stay and those from 8 go.
    std::erase_if(noises_, [now](const Noise& n) { return n.frame < now - 1; });
    return noises_;
}

}  // namespace sr
