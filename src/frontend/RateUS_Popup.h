#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace sr {

// The one rate-the-game prompt of the run: it survives scene changes, so
// its count of occasions runs across scenes (and restarts with each run);
// a second copy destroys itself as it is made. Every fourth check (with the
// default of 3) shows the prompt, until the player has gone to rate the game.
class RateUS_Popup : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "RateUS_Popup";
    static void Reflect(TypeBuilder<RateUS_Popup>& t);
    static constexpr std::string_view isRated = "isRated";

    inline static Ref<RateUS_Popup> instance;

    int displayPopupAfter = 3;
    Ref<GameObject> popUp;
    int rateUScount = 0;

    // Counts one occasion; true when it showed the prompt.
    bool CheckRateUS();
    void SetGameAsRated();
    void btnRateClick();
    void btnNoClick();

    void Awake() override;
};

}  // namespace sr
