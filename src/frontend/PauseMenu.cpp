#include "frontend/PauseMenu.h"

#include "frontend/BackKey.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

namespace sr {

void PauseMenu::Reflect(TypeBuilder<PauseMenu>& t) {
    t.field("panel", &PauseMenu::panel).method("Pause", &PauseMenu::Pause).method("Resume", &PauseMenu::Resume);
}

void PauseMenu::Pause() {
    // Time already stopped by someone else (a full-screen advert) is theirs
    // to restart; a pause on top would be resumed into the advert.
    if (!panel || isPaused() || Time::timeScale() == 0) return;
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
