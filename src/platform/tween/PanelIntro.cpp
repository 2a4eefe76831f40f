/*
 * Replays a fade and a vertical stretch at each enabling, using the backdrop opacity that Awake
 * recorded as the fade's target.
 */
#include "platform/tween/PanelIntro.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"

namespace sr {

void PanelIntro::Reflect(TypeBuilder<PanelIntro>& t) {
    t.field("backdrop", &PanelIntro::backdrop)
        .field("panel", &PanelIntro::panel)
        .field("fadeSeconds", &PanelIntro::fadeSeconds)
        .field("growSeconds", &PanelIntro::growSeconds)
        .field("startScale", &PanelIntro::startScale);
}

void PanelIntro::Awake() {
    // Read once, before OnEnable sets the opacity to 0; reading it there could take a
    // half-finished fade as the designed value.
    if (backdrop) backdropOpacity_ = backdrop->opacity();
}

void PanelIntro::OnEnable() {
    if (Graphic* back = backdrop.get()) {
        Tween::Kill(back);
        back->SetOpacity(0);
        Tween::Fade(back, backdropOpacity_, fadeSeconds);
    }
    if (GameObject* box = panel.get()) {
        Tween::Kill(box);
        // Tweens start from the current value, so this must come first: by default the height runs
        // from 0.2 past 1 and back to 1.
        box->transform().localScale.y = startScale;
        Tween::ScaleY(box, 1, growSeconds).SetEase(Ease::OutBack);
    }
}

}  // namespace sr
