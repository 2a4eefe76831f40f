/*
 * Keeps the running tweens in one list and moves each on by the frame's game time. Start reads the
 * beginning value and appends an entry; the caller gets back a handle with its serial, which the
 * other methods look up, so a serial that has left the list has no effect. Killing only sets a
 * flag, and AfterUpdate alone removes entries, before it runs the callbacks of the tweens that
 * finished.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace sr {

namespace {

// The casts are unchecked, so the target must be non-null and fit its property: a Graphic for
// Opacity, a GameObject for the other two. MoveLocalY needs no start value because Apply works
// from the distance already moved.
float Current(Object* target, TweenSystem::Property property) {
    switch (property) {
        case TweenSystem::Property::Opacity: return static_cast<Graphic*>(target)->opacity();
        case TweenSystem::Property::ScaleY: return static_cast<GameObject*>(target)->transform().localScale().y;
        case TweenSystem::Property::MoveLocalY: return 0;
    }
    return 0;
}

}  // namespace

TweenHandle TweenSystem::Start(const Settings& settings) {
    Running r;
    r.serial = nextSerial_++;
    r.target = settings.target;
    r.property = settings.property;
    r.from = Current(settings.target, settings.property);
    r.to = settings.to;
    r.seconds = std::max(settings.seconds, 0.0f);
    if (r.seconds <= 0) {
        // The entry is still stored, already done, so that an OnComplete chained onto the returned
        // handle finds it and runs at once. The next AfterUpdate drops it.
        Apply(r, 1);
        r.done = true;
    }
    running_.push_back(std::move(r));
    return {&world_, running_.back().serial};
}

bool TweenSystem::Apply(Running& r, float t) {
    Object* target = r.target.get();
    if (!target) return false;
    float e = t >= 1 ? 1 : EaseValue(r.ease, t);
    switch (r.property) {
        case Property::Opacity: static_cast<Graphic*>(target)->SetOpacity(r.from + (r.to - r.from) * e); break;
        case Property::ScaleY: {
            Transform& scaled = static_cast<GameObject*>(target)->transform();
            vec3 scale = scaled.localScale();
            scale.y = r.from + (r.to - r.from) * e;
            scaled.SetLocalScale(scale);
            break;
        }
        case Property::MoveLocalY: {
            auto* object = static_cast<GameObject*>(target);
            // Adds only the part not yet applied, so that other moves of the same object add up
            // instead of being overwritten. With `to` 300, `applied` 100 and e 0.5, moved is 150
            // and the step 50.
            float moved = r.to * e;
            float step = moved - r.applied;
            r.applied = moved;
            if (auto* rect = object->GetComponent<RectTransform>()) rect->anchoredPosition.y += step;
            else {
                vec3 position = object->transform().localPosition();
                position.y += step;
                object->transform().SetLocalPosition(position);
            }
            break;
        }
    }
    return true;
}

void TweenSystem::AfterUpdate(World& world) {
    float dt = world.time().deltaTime;
    std::vector<std::function<void()>> finished;
    for (Running& r : running_) {
        if (r.done || r.killed) continue;
        r.elapsed += dt;
        // The divisor is above zero, as Start marks a tween without duration done. The cap stops a
        // long frame at the end: 0.256 of 0.25 seconds gives 1, not 1.024.
        float t = std::min(r.elapsed / r.seconds, 1.0f);
        if (!Apply(r, t)) {
            r.killed = true;
            continue;
        }
        if (t >= 1) {
            r.done = true;
            // Set aside rather than called here, since a callback that starts a tween would grow
            // running_ during this loop.
            for (auto& callback : r.onComplete) finished.push_back(std::move(callback));
            r.onComplete.clear();
        }
    }
    std::erase_if(running_, [](const Running& r) { return r.done || r.killed; });
    // Callbacks may start new tweens or destroy targets; the list is settled by now.
    for (auto& callback : finished) callback();
}

TweenSystem::Running* TweenSystem::Find(std::uint64_t serial) {
    for (Running& r : running_)
        if (r.serial == serial) return &r;
    return nullptr;
}

const TweenSystem::Running* TweenSystem::Find(std::uint64_t serial) const {
    for (const Running& r : running_)
        if (r.serial == serial) return &r;
    return nullptr;
}

void TweenSystem::SetEase(std::uint64_t serial, Ease ease) {
    if (Running* r = Find(serial)) r->ease = ease;
}

void TweenSystem::OnComplete(std::uint64_t serial, std::function<void()> callback) {
    Running* r = Find(serial);
    if (!r || r->killed || !callback) return;
    if (r->done) callback();
    else r->onComplete.push_back(std::move(callback));
}

void TweenSystem::Kill(std::uint64_t serial) {
    if (Running* r = Find(serial)) r->killed = true;
}

// Compares the stored object itself: a fade holds its Graphic, so passing the GameObject stops
// scales and moves but leaves the fade running.
int TweenSystem::KillAllOf(const Object* target) {
    int killed = 0;
    for (Running& r : running_)
        if (!r.done && !r.killed && r.target.get() == target) {
            r.killed = true;
            ++killed;
        }
    return killed;
}

bool TweenSystem::IsPlaying(std::uint64_t serial) const {
    const Running* r = Find(serial);
    return r && !r->done && !r->killed && r->target;
}

std::size_t TweenSystem::playingCount() const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [](const Running& r) {
        return !r.done && !r.killed && r.target;
    }));
}

}  // namespace sr
