#pragma once

#include "platform/core/Ref.h"
#include "platform/core/System.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sr {

class Object;

// Runs the world's tweens on game time, after Update (a timeScale of 0
// holds them). Each tween changes one property of one target; tweens of
// different properties of one target run side by side, two absolute tweens
// of one property both write it (the later one wins), and relative moves add
// up. A tween whose target is destroyed ends with it, without its callbacks.
class TweenSystem : public System {
public:
    enum class Property { Opacity, ScaleY, MoveLocalY };

    struct Settings {
        Object* target = nullptr;
        Property property = Property::Opacity;
        float to = 0;  // the end value; for MoveLocalY the distance moved
        float seconds = 0;
    };

    explicit TweenSystem(World& world) : world_(world) {}

    void AfterUpdate(World& world) override;

    // Starts a tween from the property's current value. A duration of 0 (or
    // less) applies the end value at once.
    TweenHandle Start(const Settings& settings);

    void SetEase(std::uint64_t serial, Ease ease);
    void OnComplete(std::uint64_t serial, std::function<void()> callback);
    void Kill(std::uint64_t serial);
    int KillAllOf(const Object* target);
    bool IsPlaying(std::uint64_t serial) const;
    std::size_t playingCount() const;

private:
    struct Running {
        std::uint64_t serial = 0;
        Ref<Object> target;
        Property property = Property::Opacity;
        float from = 0, to = 0, seconds = 0;
        float elapsed = 0;
        float applied = 0;  // MoveLocalY: how far it has moved so far
        Ease ease = Ease::Linear;
        bool done = false;
        bool killed = false;
        std::vector<std::function<void()>> onComplete;
    };
    Running* Find(std::uint64_t serial);
    const Running* Find(std::uint64_t serial) const;
    // Applies progress t (0..1); false when the target is gone.
    bool Apply(Running& r, float t);

    World& world_;
    std::vector<Running> running_;
    std::uint64_t nextSerial_ = 1;
};

}  // namespace sr
