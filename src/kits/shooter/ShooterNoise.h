#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

#include <cstdint>
#include <vector>

namespace sr {

class GameObject;
class World;

// Loud things heard this frame and the last (shots, bursts), for the
// fighters' hearing. Guns and grenades report here; each report lives for
// two frames so a listener that thinks before the shooter acts hears it.
class ShooterNoise : public System {
public:
    explicit ShooterNoise(World& world) : world_(world) {}

    struct Noise {
        vec3 position;
        Ref<GameObject> source;
        std::int64_t frame;
    };
    void Report(vec3 position, GameObject* source);
    const std::vector<Noise>& recent();

private:
    World& world_;
    std::vector<Noise> noises_;
};

}  // namespace sr
