#pragma once

#include "platform/animation/AnimatorController.h"
#include "platform/animation/TrackBinding.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sr {

enum class AnimatorUpdateMode {
    Normal,        // game time: stands still while the game is paused
    UnscaledTime,  // real time: keeps moving at timeScale 0 (menus, faders over a paused game)
};

template <>
struct EnumNames<AnimatorUpdateMode> {
    static constexpr std::pair<std::string_view, AnimatorUpdateMode> values[] = {
        {"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}};
};

// Runs a controller's states on its object: each frame after Update it
// advances the current state's time, takes the first transition whose
// conditions hold (and whose exit time has come), and poses the object from
// the state's tracks, cross-fading from the previous state's pose for the
// transition's duration. Disabling it holds the pose; enabling it starts the
// default state again. Unknown state and parameter names are reported once
// each and otherwise ignored.
class Animator : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Animator";
    static void Reflect(TypeBuilder<Animator>& t);

    AnimatorControllerRef controller;
    float speed = 1;  // multiplies every state's own speed
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Jumps to `stateName` from its start.
    void Play(std::string stateName);
    // Starts `stateName` and fades from the current pose to it over `seconds`.
    void CrossFade(std::string stateName, float seconds);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    bool HasState(std::string_view stateName) const;
    bool IsInState(std::string_view stateName) const { return currentState_ == stateName; }
    const std::string& currentStateName() const { return currentState_; }
    // Seconds since the current state began (times its speed).
    float stateTime() const { return time_; }
    // Play-throughs of the current state: 1 at its end, 2.5 half way through its third loop.
    float normalizedTime() const;

    void OnEnable() override;
    void OnDisable() override;

    // One step of `dt` seconds; the AnimationSystem calls it each frame.
    void Advance(float dt);

private:
    bool EnsureController();
    void Enter(int state, float fadeSeconds = 0);
    void Sample();
    // The value of a track of `from` that drives the same target as `track`, if any.
    bool FromValue(const AnimationTrack& track, vec3& value) const;
    bool Condition(const std::pair<std::string, bool>& condition) const;
    void WarnOnce(const std::string& key, const std::string& message);

    std::string currentState_;
    float time_ = 0;
    int state_ = -1;
    // The state being faded out, its clock, and how far the fade has come.
    int fromState_ = -1;
    float fromTime_ = 0;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    const AnimatorController* bound_ = nullptr;
    std::vector<std::pair<std::string, bool>> parameters_;
    std::vector<std::vector<TrackBinding>> bindings_;  // [state][track]
    std::vector<std::string> warned_;
};

}  // namespace sr
