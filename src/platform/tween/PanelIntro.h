#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sr {

class GameObject;
class Graphic;

// The interface's entrance for a panel or popup, played each time its
// object is activated: the backdrop fades in to the opacity it was designed
// with, and the panel grows to full height with an overshoot (out-back).
// Both run on game time, so an advert that stops the game holds them.
class PanelIntro : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "PanelIntro";
    static void Reflect(TypeBuilder<PanelIntro>& t);

    Ref<Graphic> backdrop;    // optional: the dimming behind the panel
    Ref<GameObject> panel;    // optional: the box that grows
    float fadeSeconds = 0.2f;
    float growSeconds = 0.35f;
    float startScale = 0.2f;  // the panel's height scale when it appears

    void Awake() override;
    void OnEnable() override;

private:
    float backdropOpacity_ = 1;
};

}  // namespace sr
