#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace sr {

// The city's pause: the HUD's pause button or the back key stops game time
// and shows `panel` (which carries the settings); resume, or the back key
// again, hides it and lets time run. While something else holds game time
// stopped (a full-screen advert) there is no pausing. Anything that leaves
// the scene from the panel calls Resume first, so the next scene does not
// start frozen.
class PauseMenu : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "PauseMenu";
    static void Reflect(TypeBuilder<PauseMenu>& t);

    Ref<GameObject> panel;

    void Pause();
    void Resume();
    bool isPaused() const { return panel && panel->activeSelf(); }

    void Update() override;
};

}  // namespace sr
