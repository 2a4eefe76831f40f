/*
 * Counts the occasions on which the rating prompt could appear, shows it once enough have passed,
 * and stores that the player went to rate. CheckRateUS reads the stored flag first, so once
 * btnRateClick has set it the counter no longer moves.
 */
#include "frontend/RateUS_Popup.h"

#include "frontend/LinkSettings.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"

#include <string>

namespace sr {

void RateUS_Popup::Reflect(TypeBuilder<RateUS_Popup>& t) {
    t.field("displayPopupAfter", &RateUS_Popup::displayPopupAfter)
        .field("popUp", &RateUS_Popup::popUp)
        .field("rateUScount", &RateUS_Popup::rateUScount)
        .method("SetGameAsRated", &RateUS_Popup::SetGameAsRated)
        .method("btnRateClick", &RateUS_Popup::btnRateClick)
        .method("btnNoClick", &RateUS_Popup::btnNoClick);
}

void RateUS_Popup::Awake() {
    // The whole object goes, not just the component, and returning here leaves `instance` on the
    // first copy with its count.
    if (instance && instance.get() != this) {
        world().Destroy(&gameObject());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(gameObject());
}

bool RateUS_Popup::CheckRateUS() {
    if (Prefs::GetInt(std::string(isRated)) != 0) return false;
    ++rateUScount;
    // With displayPopupAfter at 3, counts 1 to 3 return false; the count of 4 passes, is reset to
    // 0 and shows the prompt.
    if (rateUScount <= displayPopupAfter) return false;
    rateUScount = 0;
    if (popUp) popUp->SetActive(true);
    return true;
}

void RateUS_Popup::SetGameAsRated() { Prefs::SetInt(std::string(isRated), 1); }

void RateUS_Popup::btnRateClick() {
    LinkSettings::Open(LinkSettings::Load(world().assetsRoot()).StoreDetailsPage());
    SetGameAsRated();
    btnNoClick();
}

void RateUS_Popup::btnNoClick() {
    if (popUp) popUp->SetActive(false);
}

}  // namespace sr
