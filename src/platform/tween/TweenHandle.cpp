/*
 * Steers a tween through its world and serial number, looking the system up again on each call
 * instead of keeping a pointer to it. With a null world or no system, the setters and Kill do
 * nothing and IsPlaying is false.
 */
#include "platform/tween/TweenHandle.h"

#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

namespace sr {

namespace {
TweenSystem* SystemOf(World* world) { return world ? world->FindSystem<TweenSystem>() : nullptr; }
}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenSystem* s = SystemOf(world_)) s->SetEase(serial_, ease);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenSystem* s = SystemOf(world_)) s->OnComplete(serial_, std::move(callback));
    return *this;
}

void TweenHandle::Kill() {
    if (TweenSystem* s = SystemOf(world_)) s->Kill(serial_);
}

bool TweenHandle::IsPlaying() const {
    TweenSystem* s = SystemOf(world_);
    return s && s->IsPlaying(serial_);
}

WaitUntil TweenHandle::WaitForCompletion() const {
    // The condition holds its own copy because it may be tested after this handle, often a
    // temporary, is gone. A handle without a world counts as complete at once, so waiting on it
    // does not hang.
    TweenHandle self = *this;
    return WaitUntil{[self] { return !self.IsPlaying(); }};
}

}  // namespace sr
