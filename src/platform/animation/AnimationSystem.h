#pragma once

#include "platform/core/Ref.h"
#include "platform/core/System.h"

#include <vector>

namespace sr {

class Animator;
class World;

// Advances every enabled Animator once per frame, after Update (so a
// parameter set in Update moves the pose the same frame) and before
// LateUpdate (so cameras that follow see the new pose).
class AnimationSystem : public System {
public:
    explicit AnimationSystem(World&) {}
    void AfterUpdate(World& world) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    std::size_t count() const { return animators_.size(); }

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace sr
