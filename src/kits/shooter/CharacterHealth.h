#pragma once

#include "kits/shooter/HitReceiver.h"
#include "platform/core/Component.h"

#include <functional>
#include <vector>

namespace sr {

// A character's health. Hits take their damage off `health`; when it
// reaches zero the character is dead: hits stop counting, the kit's own
// listeners (motor, fighter AI, health bar) hear of it the first time only,
// and the game's death hook (ShooterHooks::death) runs on every death.
class CharacterHealth : public Behaviour, public HitReceiver {
public:
    static constexpr std::string_view kTypeName = "CharacterHealth";
    static void Reflect(TypeBuilder<CharacterHealth>& t);

    float health = 0;       // hit points left; 0 (or above maxHealth) starts at maxHealth
    float maxHealth = 100;  // hit points of a fresh character
    // How hard this character hits: every weapon it uses deals its damage
    // times this, so a roster's strong characters are strong in a fight.
    float damageFactor = 1;

    bool dead() const { return dead_; }
    // Health as a part of maxHealth, 0..1.
    float fraction() const;
    // The last hit taken, for flinches and death falls.
    const HitRecord& lastHit() const { return lastHit_; }

    void OnHit(const HitRecord& hit) override;
    // Dies at once, as a hit of all remaining health would.
    void Kill();
    // Brings a dead character back with full health. A later death runs the
    // game's hook again but no longer tells the kit's listeners.
    void Revive();

    // Hears the first death only; listeners must outlive this component or
    // be removed by the returned id.
    int AddDeathListener(std::function<void(CharacterHealth&)> listener);
    void RemoveDeathListener(int id);
    // Hears every hit that counted (after the damage, before any death).
    int AddHitListener(std::function<void(CharacterHealth&, const HitRecord&)> listener);
    void RemoveHitListener(int id);

    void Awake() override;

private:
    void Die();

    bool dead_ = false;
    bool deathNotified_ = false;
    int deaths_ = 0;
    HitRecord lastHit_;
    int nextListener_ = 1;
    std::vector<std::pair<int, std::function<void(CharacterHealth&)>>> deathListeners_;
    std::vector<std::pair<int, std::function<void(CharacterHealth&, const HitRecord&)>>> hitListeners_;
};

}  // namespace sr
