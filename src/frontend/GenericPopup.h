#pragma once

#include "frontend/Popup.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string>
#include <string_view>
#include <vector>

namespace sr {

class AudioSource;

// The persistent service that shows named popups with a heading, a text and
// a sound. It outlives scene changes; every load of a scene holding one adds
// another copy, and `instance` names the newest.
class GenericPopup : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "GenericPopup";
    static void Reflect(TypeBuilder<GenericPopup>& t);
    static constexpr float kSelfCloseSeconds = 3;
    static constexpr float kDecorationSeconds = 1;
    // The popup the game tells the player through when something it did
    // for them could not be kept (a purchase or reward the store refused).
    static constexpr std::string_view kNoticeName = "Notice";

    inline static Ref<GenericPopup> instance;

    Ref<AudioSource> startAudioSource;
    std::vector<Popup> popups;

    // Shows the popup called `name` with these texts; with DisablePopup it
    // closes itself 3 s later. False (and an error line) for an unknown name.
    bool ShowPopup(std::string name, std::string heading, std::string description, bool DisablePopup);
    // Shows the notice popup with these texts if a service is running; the
    // reason has been logged by then, so without one nothing more is said.
    static void ShowNotice(std::string heading, std::string description);
    void BtnOkClick(GameObject* ObjectToDisable);
    void OnPoppersDestroy(GameObject* poppers);

    void Awake() override;

private:
    Routine CloseLater(Ref<GameObject> panel);
    Routine DestroyLater(Ref<GameObject> decoration);
};

}  // namespace sr
