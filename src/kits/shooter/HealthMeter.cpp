/*
 * Shows one character's health as an image's fill and tint. Start picks a fill method if the image
 * has none and tries to bind a target; LateUpdate tries again, reads the health share, keeps it in
 * shown_ and passes it on with the colour from ColorFor. With no health to watch the share is 0,
 * so the bar is empty and critical.
 */
#include "kits/shooter/HealthMeter.h"

#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/ShooterHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

#include <algorithm>

namespace sr {

namespace {

Color Mix(const Color& from, const Color& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

}  // namespace

void HealthMeter::Reflect(TypeBuilder<HealthMeter>& t) {
    t.field("fill", &HealthMeter::fill)
        .field("target", &HealthMeter::target)
        .field("healthyColor", &HealthMeter::healthyColor)
        .field("hurtColor", &HealthMeter::hurtColor)
        .field("criticalColor", &HealthMeter::criticalColor)
        .state("shown", &HealthMeter::shown_);
}

CharacterHealth* HealthMeter::health() const {
    GameObject* who = target.get();
    if (!who) return nullptr;
    // Health on the object itself wins over one found below it.
    if (CharacterHealth* own = who->GetComponent<CharacterHealth>()) return own;
    return who->GetComponentInChildren<CharacterHealth>();
}

Color HealthMeter::ColorFor(float fraction) const {
    if (fraction >= kHealthyFrom) return healthyColor;
    // A share of 0.475 gives (0.475 - 0.35) / 0.25 = 0.5, an even blend of hurt and healthy.
    if (fraction >= kHurtAt) return Mix(hurtColor, healthyColor, (fraction - kHurtAt) / (kHealthyFrom - kHurtAt));
    // Under kCriticalBelow the ratio turns negative and Mix clamps it to 0, leaving the pure
    // critical colour.
    return Mix(criticalColor, hurtColor, (fraction - kCriticalBelow) / (kHurtAt - kCriticalBelow));
}

void HealthMeter::Start() {
    if (Image* image = fill.get(); image && image->fillMethod == FillMethod::None)
        image->fillMethod = FillMethod::Horizontal;
    Bind();
}

void HealthMeter::Bind() {
    if (!target) target = world().GetSystem<ShooterHooks>().Player();
}

void HealthMeter::LateUpdate() {
    // The player may be chosen after the HUD has started.
    Bind();
    const CharacterHealth* h = health();
    shown_ = h ? h->fraction() : 0;
    if (Image* image = fill.get()) {
        image->SetFillAmount(shown_);
        image->color = ColorFor(shown_);
    }
}

}  // namespace sr
