/*
 * Plays a controller's states on one object. Each Advance moves the clocks, takes at most one
 * transition and writes the resulting pose through the track bindings. Play, CrossFade,
 * transitions and enabling all change state through Enter, which also sets up the fade.
 * EnsureController must succeed before the state, parameters or bindings are used, because it
 * builds them for the controller now assigned.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

// For a length of 2 seconds, a time of 5 becomes 1 in a looping state and stays at 2 in one that
// does not loop. A looping state of zero length takes the second branch, which avoids a remainder
// by zero.
float LocalTime(const AnimatorController::State& state, float time) {
    return state.loop && state.length > 0 ? std::fmod(time, state.length) : std::min(time, state.length);
}

// Tracks are matched by what they drive, not by position, since two states may list them in
// different orders.
bool SameTarget(const AnimationTrack& a, const AnimationTrack& b) {
    return a.kind == b.kind && a.path == b.path && a.component == b.component && a.property == b.property;
}

}  // namespace

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("updateMode", &Animator::updateMode)
        .state("currentState", &Animator::currentState_)
        .state("stateTime", &Animator::time_)
        .method("Play", &Animator::Play);
}

// The key stands for the problem, so a call repeated every frame logs it once per Animator.
void Animator::WarnOnce(const std::string& key, const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(key);
    Log::Warn("Animator on {}: {}", gameObject().Path(), message);
}

bool Animator::EnsureController() {
    if (!controller) {
        WarnOnce("no controller", "no controller; nothing animates");
        return false;
    }
    // Only the pointer is compared, so parameters or tracks changed inside the same controller are
    // not picked up here.
    if (bound_ == controller.get()) return true;
    // A new controller: its own parameters, targets and starting state.
    bound_ = controller.get();
    // A copy, so setting a parameter on this Animator leaves the controller and its other users
    // alone.
    parameters_ = controller->parameters;
    // One binding per track of each state, in the same order, because Sample finds them by state
    // and track index. Assigning afresh drops the bindings made for the previous controller.
    bindings_.assign(controller->states.size(), {});
    for (std::size_t i = 0; i < controller->states.size(); ++i)
        bindings_[i].resize(controller->states[i].tracks.size());
    Enter(static_cast<int>(controller->defaultState));
    return true;
}

void Animator::Enter(int state, float fadeSeconds) {
    // The old state and its time must be saved before they are overwritten below. Without a fade
    // time or an earlier state the change is immediate. A fade begun during another starts from
    // the state being left, and the older source is dropped.
    fromState_ = fadeSeconds > 0 && state_ >= 0 ? state_ : -1;
    fromTime_ = time_;
    fadeElapsed_ = 0;
    fadeDuration_ = fadeSeconds;
    state_ = state;
    time_ = 0;
    currentState_ = controller->states[static_cast<std::size_t>(state)].name;
}

void Animator::Play(std::string stateName) {
    if (!EnsureController()) return;
    int i = controller->StateIndex(stateName);
    if (i < 0) {
        WarnOnce("state " + stateName, "no state \"" + stateName + "\" to play (states: " + controller->StateNames() + ")");
        return;
    }
    // Playing the state that is already current restarts it from zero.
    Enter(i);
}

void Animator::CrossFade(std::string stateName, float seconds) {
    if (!EnsureController()) return;
    int i = controller->StateIndex(stateName);
    if (i < 0) {
        WarnOnce("state " + stateName, "no state \"" + stateName + "\" to fade to (states: " + controller->StateNames() + ")");
        return;
    }
    Enter(i, seconds);
}

bool Animator::HasState(std::string_view stateName) const { return controller && controller->StateIndex(stateName) >= 0; }

void Animator::SetBool(std::string_view name, bool value) {
    if (!EnsureController()) return;
    for (auto& [n, v] : parameters_)
        if (n == name) {
            v = value;
            return;
        }
    WarnOnce("parameter " + std::string(name), "no parameter \"" + std::string(name) + "\" to set");
}

bool Animator::GetBool(std::string_view name) {
    if (!EnsureController()) return false;
    for (const auto& [n, v] : parameters_)
        if (n == name) return v;
    WarnOnce("parameter " + std::string(name), "no parameter \"" + std::string(name) + "\" to read");
    return false;
}

// A parameter the controller does not have fails the condition, whichever value is asked for.
bool Animator::Condition(const std::pair<std::string, bool>& condition) const {
    for (const auto& [n, v] : parameters_)
        if (n == condition.first) return v == condition.second;
    return false;
}

float Animator::normalizedTime() const {
    if (!controller || state_ < 0) return 0;
    float length = controller->states[static_cast<std::size_t>(state_)].length;
    // Not wrapped for looping states: 5 seconds into a 2 second loop gives 2.5. A state without
    // length counts as finished.
    return length > 0 ? time_ / length : 1.0f;
}

void Animator::OnEnable() {
    if (EnsureController()) {
        // The controller may already be bound from an earlier enable, with an old state still set.
        // Clearing it makes the default state start cleanly each time.
        state_ = -1;  // a fresh start: nothing to fade from
        Enter(static_cast<int>(controller->defaultState));
    }
    // Joins even without a controller, so one assigned later is bound by the next Advance.
    world().GetSystem<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
    if (AnimationSystem* system = world().FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::Advance(float dt) {
    if (!EnsureController()) return;
    const AnimatorController::State& state = controller->states[static_cast<std::size_t>(state_)];
    time_ += dt * speed * state.speed;
    if (fromState_ >= 0) {
        fromTime_ += dt * speed * controller->states[static_cast<std::size_t>(fromState_)].speed;
        // The fade runs on plain `dt`, while both state clocks are scaled by speed. An Animator
        // with speed 0 therefore still finishes its fades.
        fadeElapsed_ += dt;
        if (fadeElapsed_ >= fadeDuration_) fromState_ = -1;
    }
    // List order is priority: the first transition that passes wins, and the loop stops there.
    for (const AnimatorController::Transition& tr : controller->transitions) {
        // An empty `from` means any state except the target itself; otherwise the target would
        // restart on every frame its conditions held.
        bool fromHere = tr.from.empty() ? tr.to != currentState_
                                        : std::find(tr.from.begin(), tr.from.end(), currentState_) != tr.from.end();
        if (!fromHere || (tr.hasExitTime && normalizedTime() < tr.exitTime)) continue;
        // An empty condition list passes, so a transition can depend on its exit time alone.
        if (!std::all_of(tr.conditions.begin(), tr.conditions.end(), [&](const auto& c) { return Condition(c); }))
            continue;
        Enter(controller->StateIndex(tr.to), tr.duration);
        break;
    }
    // Sampling comes after the transitions, so a newly entered state shows in the same frame. With
    // a fade it starts at weight 0, which is still the old pose for the targets both states share.
    Sample();
}

// Answers false when the state being left does not drive this target; the new value then applies
// in full at once.
bool Animator::FromValue(const AnimationTrack& track, vec3& value) const {
    if (fromState_ < 0) return false;
    const AnimatorController::State& from = controller->states[static_cast<std::size_t>(fromState_)];
    for (const AnimationTrack& other : from.tracks)
        if (SameTarget(other, track)) {
            value = other.Sample(LocalTime(from, fromTime_));
            return true;
        }
    return false;
}

void Animator::Sample() {
    const AnimatorController::State& state = controller->states[static_cast<std::size_t>(state_)];
    float t = LocalTime(state, time_);
    // 0.1 seconds into a fade of 0.4 gives 0.25. The division cannot be by zero, because Enter
    // keeps a source state only for a fade longer than zero.
    float weight = fromState_ >= 0 ? fadeElapsed_ / fadeDuration_ : 1.0f;
    std::vector<TrackBinding>& bindings = bindings_[static_cast<std::size_t>(state_)];
    // Only the current state's tracks are written. A target driven by the old state alone gets no
    // new value during the fade.
    for (std::size_t i = 0; i < state.tracks.size(); ++i) {
        const AnimationTrack& track = state.tracks[i];
        vec3 value = track.Sample(t);
        vec3 from;
        if (weight < 1 && FromValue(track, from)) {
            // Turns fade along the shortest arc between the two poses.
            value = track.kind == AnimationTrack::Kind::Rotation
                        ? QuatToEuler(glm::slerp(EulerToQuat(from), EulerToQuat(value), weight))
                        : glm::mix(from, value, weight);
        }
        bindings[i].Apply(track, value, gameObject(), state.name, i);
    }
}

}  // namespace sr
