/*
 * Hits and Kill() both end in Die(), which marks the body dead, tells the registered listeners and
 * then runs the game's hook. `dead_` bars both ways in until Revive() clears it. Revive() leaves
 * `deathNotified_` set, which is what limits the listeners to the first death. Awake() repairs
 * unusable settings beforehand, since fraction() divides by maxHealth.
 */
#include "kits/shooter/CharacterHealth.h"

#include "kits/shooter/ShooterHooks.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

#include <algorithm>
#include <cmath>

namespace sr {

void CharacterHealth::Reflect(TypeBuilder<CharacterHealth>& t) {
    t.field("health", &CharacterHealth::health)
        .field("maxHealth", &CharacterHealth::maxHealth)
        .field("damageFactor", &CharacterHealth::damageFactor)
        .state("dead", &CharacterHealth::dead_)
        .state("deaths", &CharacterHealth::deaths_)
        .method("Kill", &CharacterHealth::Kill)
        .method("Revive", &CharacterHealth::Revive);
}

void CharacterHealth::Awake() {
    // Written as a negation so that NaN, for which `>` is false, is replaced too.
    if (!(maxHealth > 0) || !std::isfinite(maxHealth)) {
        Log::Warn("CharacterHealth on '{}': maxHealth {} is not a positive number; using 100", name(), maxHealth);
        maxHealth = 100;
    }
    // Relies on maxHealth being repaired first: health 250 with maxHealth 100 starts at 100.
    if (!(health > 0) || health > maxHealth) health = maxHealth;
    if (!(damageFactor >= 0) || !std::isfinite(damageFactor)) {
        Log::Warn("CharacterHealth on '{}': damageFactor {} is not a number of 0 or more; using 1", name(), damageFactor);
        damageFactor = 1;
    }
}

float CharacterHealth::fraction() const { return std::clamp(health / maxHealth, 0.0f, 1.0f); }

void CharacterHealth::OnHit(const HitRecord& hit) {
    // A dead body takes no more damage, so the death runs once per life
    // however many bullets are still in flight.
    if (dead_ || !(hit.damage > 0)) return;
    // Stored before anyone is told, so listeners and the death hook can read this hit through
    // lastHit().
    lastHit_ = hit;
    health = std::max(0.0f, health - hit.damage);
    // Runs over a copy, so a listener may add or remove listeners while it is being called; the
    // change counts from the next hit.
    for (auto listeners = hitListeners_; auto& [id, listener] : listeners) listener(*this, hit);
    if (health <= 0) Die();
}

void CharacterHealth::Kill() {
    if (dead_) return;
    health = 0;
    Die();
}

void CharacterHealth::Revive() {
    dead_ = false;
    health = maxHealth;
}

void CharacterHealth::Die() {
    dead_ = true;
    health = 0;
    ++deaths_;
    if (!deathNotified_) {
        deathNotified_ = true;
        for (auto listeners = deathListeners_; auto& [id, listener] : listeners) listener(*this);
    }
    if (auto& hook = world().GetSystem<ShooterHooks>().death) hook(*this);
}

int CharacterHealth::AddDeathListener(std::function<void(CharacterHealth&)> listener) {
    // Both lists draw ids from one counter, so a death listener and a hit listener never share an
    // id.
    deathListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void CharacterHealth::RemoveDeathListener(int id) {
    std::erase_if(deathListeners_, [id](const auto& l) { return l.first == id; });
}

int CharacterHealth::AddHitListener(std::function<void(CharacterHealth&, const HitRecord&)> listener) {
    hitListeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void CharacterHealth::RemoveHitListener(int id) {
    std::erase_if(hitListeners_, [id](const auto& l) { return l.first == id; });
}

}  // namespace sr
