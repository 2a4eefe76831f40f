#pragma once

#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace sr {

class World;

// A running tween, as Tween's functions return it. Every operation on a
// tween that has finished, was killed or lost its target does nothing, so a
// handle may be kept and used freely.
//
// In a timed sequence `co_await Tween::Fade(...)` waits until the tween is
// no longer playing (finished, killed, or its target destroyed).
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(World* world, std::uint64_t serial) : world_(world), serial_(serial) {}

    TweenHandle& SetEase(Ease ease);
    // Called once when the tween reaches its end (not when it is killed or
    // its target goes); at once if it already has.
    TweenHandle& OnComplete(std::function<void()> callback);
    void Kill();

    bool IsPlaying() const;
    explicit operator bool() const { return serial_ != 0; }

    // For a WaitUntil or co_await.
    WaitUntil WaitForCompletion() const;

private:
    World* world_ = nullptr;
    std::uint64_t serial_ = 0;
};

inline WaitUntil operator co_await(TweenHandle handle) { return handle.WaitForCompletion(); }

}  // namespace sr
