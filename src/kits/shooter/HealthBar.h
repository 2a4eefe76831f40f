#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sr {

class CharacterHealth;
class GameObject;

// A bar floating over a character: `fill` (a child object whose x scale is
// the health left) turns to face `target` (the player, bound when it starts
// when not set) and the bar hides beyond `showDistance` of it or once the
// character is dead.
class HealthBar : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "HealthBar";
    static void Reflect(TypeBuilder<HealthBar>& t);

    Ref<GameObject> target;      // what the bar faces; empty: the player
    Ref<GameObject> fill;        // scaled along x by the health left
    float showDistance = 30;     // metres from the target
    bool visible = true;         // an EnemyHealthDisplay may hide it

    // The health shown: the nearest one on this object or above it.
    CharacterHealth* health() const;
    bool shown() const { return shown_; }

    void Start() override;
    void LateUpdate() override;

private:
    bool shown_ = false;
    float fullWidth_ = 1;
};

}  // namespace sr
