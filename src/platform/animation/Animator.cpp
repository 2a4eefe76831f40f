#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace sr {

void Animator::Reflect(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("updateMode", &Animator::updateMode)
        .state("currentState", &Animator::currentState_)
        .state("stateTime", &Animator::time_)
        .method("Play", &Animator::Play);
}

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
    if (bound_ == controller.get()) return true;
    // A new controller: its own parameters, targets and starting state.
    bound_ = controller.get();
    parameters_ = controller->parameters;
    bindings_.assign(controller->states.size(), {});
    for (std::size_t i = 0; i < controller->states.size(); ++i)
        bindings_[i].resize(controller->states[i].tracks.size());
    Enter(static_cast<int>(controller->defaultState));
    return true;
}

void Animator::Enter(int state) {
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
    Enter(i);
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

bool Animator::Condition(const std::pair<std::string, bool>& condition) const {
    for (const auto& [n, v] : parameters_)
        if (n == condition.first) return v == condition.second;
    return false;
}

float Animator::normalizedTime() const {
    if (!controller || state_ < 0) return 0;
    float length = controller->states[static_cast<std::size_t>(state_)].length;
    return length > 0 ? time_ / length : 1.0f;
}

void Animator::OnEnable() {
    if (EnsureController()) Enter(static_cast<int>(controller->defaultState));
    world().GetSystem<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
    if (AnimationSystem* system = world().FindSystem<AnimationSystem>()) system->Remove(*this);
}

void Animator::Advance(float dt) {
    if (!EnsureController()) return;
    const AnimatorController::State& state = controller->states[static_cast<std::size_t>(state_)];
    time_ += dt * speed * state.speed;
    for (const AnimatorController::Transition& tr : controller->transitions) {
        bool fromHere = tr.from.empty() ? tr.to != currentState_
                                        : std::find(tr.from.begin(), tr.from.end(), currentState_) != tr.from.end();
        if (!fromHere || (tr.hasExitTime && normalizedTime() < tr.exitTime)) continue;
        if (!std::all_of(tr.conditions.begin(), tr.conditions.end(), [&](const auto& c) { return Condition(c); }))
            continue;
        Enter(controller->StateIndex(tr.to));
        break;
    }
    Sample();
}

void Animator::Sample() {
    const AnimatorController::State& state = controller->states[static_cast<std::size_t>(state_)];
    float t = state.loop && state.length > 0 ? std::fmod(time_, state.length) : std::min(time_, state.length);
    std::vector<TrackBinding>& bindings = bindings_[static_cast<std::size_t>(state_)];
    for (std::size_t i = 0; i < state.tracks.size(); ++i) {
        const AnimationTrack& track = state.tracks[i];
        bindings[i].Apply(track, track.Sample(t), gameObject(),
                          "Animator on " + gameObject().Path() + ": state \"" + state.name + "\" track " + std::to_string(i));
    }
}

}  // namespace sr
