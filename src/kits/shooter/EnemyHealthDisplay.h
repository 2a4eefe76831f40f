#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sr {

class CharacterMotor;
class HealthBar;

// Shows an enemy's health bar only while it matters to the player: while
// the player's character motor aims at it (within `aimCone` degrees of the
// player's facing) or for `afterHit` seconds after it was hit. Without a
// `motor` it binds to the player's when it starts; without a `bar`, the one
// on its object or below.
class EnemyHealthDisplay : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "EnemyHealthDisplay";
    static void Reflect(TypeBuilder<EnemyHealthDisplay>& t);

    Ref<CharacterMotor> motor;
    Ref<HealthBar> bar;
    float aimCone = 10;   // degrees either side
    float afterHit = 3;   // seconds

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    double shownUntil_ = -1;
    int hitListener_ = 0;
};

}  // namespace sr
