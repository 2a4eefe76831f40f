#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Math.h"

namespace sr {

class CharacterHealth;
class GameObject;
class Image;

// The player's health on the HUD: `fill` (an Image) is filled from the left
// by the health left and tinted green while it is high, through orange to
// red as it runs out. It watches `target`, or the player when that is not
// set, looking again each frame until it finds one.
class HealthMeter : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "HealthMeter";
    static void Reflect(TypeBuilder<HealthMeter>& t);

    static constexpr float kHealthyFrom = 0.6f;  // share of health down to which the bar stays healthy
    static constexpr float kHurtAt = 0.35f;      // share at which it is wholly the hurt colour
    static constexpr float kCriticalBelow = 0.15f;  // share under which it is wholly critical

    Ref<Image> fill;
    Ref<GameObject> target;  // whose health; empty: the player
    Color healthyColor{0.18f, 0.8f, 0.443f, 1};
    Color hurtColor{0.902f, 0.494f, 0.133f, 1};
    Color criticalColor{0.753f, 0.224f, 0.169f, 1};

    // The health watched, null while there is none.
    CharacterHealth* health() const;
    // The share of health the bar shows, 0..1.
    float shown() const { return shown_; }
    // The tint for a share of health.
    Color ColorFor(float fraction) const;

    void Start() override;
    void LateUpdate() override;

private:
    void Bind();

    float shown_ = 1;
};

}  // namespace sr
