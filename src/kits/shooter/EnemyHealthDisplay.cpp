/*
 * Decides each frame whether the enemy's bar is visible, from two independent reasons: a deadline
 * that the hit listener pushes forward, and the angle between the player's facing and this object.
 * Update only sets the bar's visible flag.
 */
#include "kits/shooter/EnemyHealthDisplay.h"

#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/HealthBar.h"
#include "kits/shooter/ShooterHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

#include <cmath>

namespace sr {

void EnemyHealthDisplay::Reflect(TypeBuilder<EnemyHealthDisplay>& t) {
    t.field("motor", &EnemyHealthDisplay::motor)
        .field("bar", &EnemyHealthDisplay::bar)
        .field("aimCone", &EnemyHealthDisplay::aimCone)
        .field("afterHit", &EnemyHealthDisplay::afterHit);
}

void EnemyHealthDisplay::Start() {
    if (!motor)
        if (GameObject* player = world().GetSystem<ShooterHooks>().Player()) motor = player->GetComponent<CharacterMotor>();
    if (!bar) bar = gameObject().GetComponentInChildren<HealthBar>();
    if (auto* h = gameObject().GetComponentInParent<CharacterHealth>())
        hitListener_ = h->AddHitListener([this](CharacterHealth&, const HitRecord&) {
            // Each hit restarts the full time: hits at 10 s and 12 s with afterHit 3 keep the bar
            // up until 15 s.
            shownUntil_ = world().time().time + afterHit;
        });
}

void EnemyHealthDisplay::OnDestroy() {
    if (auto* h = gameObject().GetComponentInParent<CharacterHealth>()) h->RemoveHitListener(hitListener_);
}

void EnemyHealthDisplay::Update() {
    HealthBar* b = bar.get();
    if (!b) return;
    bool show = world().time().time < shownUntil_;
    if (const CharacterMotor* m = motor.get(); m && m->aiming()) {
        vec3 to = transform().position() - m->transform().position();
        to.y = 0;
        vec3 facing = m->transform().forward();
        facing.y = 0;
        // Heights are left out, so an enemy on a ledge counts by its bearing alone. The length
        // checks keep normalize from dividing by zero; a cone of 10 degrees needs a dot product of
        // about 0.985.
        if (glm::length(to) > 1e-3f && glm::length(facing) > 1e-3f)
            show = show || glm::dot(glm::normalize(to), glm::normalize(facing)) >= std::cos(glm::radians(aimCone));
    }
    b->visible = show;
}

}  // namespace sr
