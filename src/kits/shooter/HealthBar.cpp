/*
 * Keeps a character's floating bar up to date. Start finds whom to face and remembers the fill's
 * full width; LateUpdate then decides whether the bar shows, scales the fill and turns the bar
 * about the vertical axis.
 */
#include "kits/shooter/HealthBar.h"

#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/ShooterHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

#include <cmath>

namespace sr {

void HealthBar::Reflect(TypeBuilder<HealthBar>& t) {
    t.field("target", &HealthBar::target)
        .field("fill", &HealthBar::fill)
        .field("showDistance", &HealthBar::showDistance)
        .field("visible", &HealthBar::visible)
        .state("shown", &HealthBar::shown_);
}

CharacterHealth* HealthBar::health() const { return gameObject().GetComponentInParent<CharacterHealth>(); }

void HealthBar::Start() {
    if (!target) target = world().GetSystem<ShooterHooks>().Player();
    // The width set in the scene stands for full health: at 2, a fraction of 0.5 gives an x scale
    // of 1.
    if (GameObject* f = fill.get()) fullWidth_ = f->transform().localScale().x;
}

void HealthBar::LateUpdate() {
    const CharacterHealth* h = health();
    GameObject* to = target.get();
    const vec3 at = transform().position();
    // Without a target the distance is not tested.
    shown_ = visible && h && !h->dead() && (!to || glm::distance(to->transform().position(), at) <= showDistance);
    if (GameObject* f = fill.get()) {
        if (f->activeSelf() != shown_) f->SetActive(shown_);
        vec3 scale = f->transform().localScale();
        scale.x = fullWidth_ * (h ? h->fraction() : 0);
        f->transform().SetLocalScale(scale);
    }
    if (shown_ && to) {
        const vec3 toward = to->transform().position() - at;
        // Within a centimetre, seen from above, there is no usable heading, so the old rotation
        // stays.
        if (toward.x * toward.x + toward.z * toward.z > 1e-4f)
            transform().SetRotation(EulerToQuat(vec3(0, glm::degrees(std::atan2(toward.x, toward.z)), 0)));
    }
}

}  // namespace sr
