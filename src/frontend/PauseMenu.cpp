#include "frontend/PauseMenu.h"

#include "frontend/BackKey.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace sr {

void PauseMenu::Reflect(TypeBuilder<PauseMenu>& t) {
    t.field("panel", &PauseMenu::panel).method("Pause", &PauseMenu::Pause).method("Resume", &PauseMenu::Resume);
}

void PauseMenu::Pause() {
    if (!panel) return;
    panel->SetActive(true);
    Time::SetTimeScale(0);
}

void PauseMenu::Resume() {
    if (panel) panel->SetActive(false);
    Time::SetTimeScale(1);
}

void PauseMenu::Update() {
    if (!BackKey::Down()) return;
    if (isPaused())
        Resume();
    else
        Pause();
}

}  // namespace sr
