/*
 * Moves the player through three popups around a rewarded video. Enabling the object shows the
 * question, and btnViewAdd replaces it with one of the two answers, depending on whether an advert
 * manager exists.
 */
#include "shop/FreeCash.h"

#include "ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace sr {

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void FreeCash::Reflect(TypeBuilder<FreeCash>& t) {
    t.field("reward", &FreeCash::reward)
        .field("popupViewAddsConfirmation", &FreeCash::popupViewAddsConfirmation)
        .field("popupGetReward", &FreeCash::popupGetReward)
        .field("popupRewardNotAvailble", &FreeCash::popupRewardNotAvailble)
        .field("cash", &FreeCash::cash)
        .method("btnViewAdd", &FreeCash::btnViewAdd)
        .method("btnClosePopup", &FreeCash::btnClosePopup);
}

void FreeCash::OnEnable() {
    SetActive(popupViewAddsConfirmation, true);
    // The answer popups may still be active from the last opening, so they are switched off each
    // time.
    SetActive(popupRewardNotAvailble, false);
    SetActive(popupGetReward, false);
}

void FreeCash::btnViewAdd() {
    if (AdsManager* ads = AdsManager::Instance()) {
        // The text and the request use the same reward, so the amount shown is the amount asked
        // for.
        if (cash) cash->text = std::to_string(reward);
        ads->ShowRewardedAdd("cash", reward);
        SetActive(popupGetReward, true);
    } else {
        SetActive(popupRewardNotAvailble, true);
    }
    SetActive(popupViewAddsConfirmation, false);
}

// Deactivates the whole offer, not just one popup; activating it again runs OnEnable.
void FreeCash::btnClosePopup() { gameObject().SetActive(false); }

}  // namespace sr
