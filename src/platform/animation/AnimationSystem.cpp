#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

#include <algorithm>

namespace sr {

void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end()) animators_.emplace_back(&animator);
}

void AnimationSystem::Remove(Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& a) { return a.get() == &animator || !a; });
}

void AnimationSystem::AfterUpdate(World& world) {
    const TimeState& time = world.time();
    // A copy: a pose may switch animators on or off (an animated component's setter).
    std::vector<Ref<Animator>> running = animators_;
    for (const Ref<Animator>& ref : running) {
        Animator* a = ref.get();
        // An object going at the frame's end has had its children marked
        // gone too; posing it would only fail to find them.
        if (!a || !a->isActiveAndEnabled() || a->gameObject().destroying()) continue;
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime : time.deltaTime);
    }
}

}  // namespace sr
