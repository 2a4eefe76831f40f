/*
 * Turns button clicks and the back key into popups shown or hidden. It keeps no record of what is
 * open: Update asks the popups themselves through activeSelf. Unset popups are passed over, and
 * the advert requests for exit and more games are made only when an AdsManager exists.
 */
#include "frontend/MainMenuButton.h"

#include "ads/AdsManager.h"
#include "frontend/BackKey.h"
#include "frontend/RateUS_Popup.h"
#include "platform/core/TypeBuilder.h"

#include <initializer_list>

namespace sr {

namespace {

void Show(GameObject* popup) {
    if (popup) popup->SetActive(true);
}

}  // namespace

void MainMenuButton::Reflect(TypeBuilder<MainMenuButton>& t) {
    t.field("popupMoreGame", &MainMenuButton::popupMoreGame)
        .field("popupPrivcyPolicy", &MainMenuButton::popupPrivcyPolicy)
        .field("popupFacebook", &MainMenuButton::popupFacebook)
        .field("popupFreeCash", &MainMenuButton::popupFreeCash)
        .field("popupExit", &MainMenuButton::popupExit)
        .method("OnClickExit", &MainMenuButton::OnClickExit)
        .method("OnClickRateus", &MainMenuButton::OnClickRateus)
        .method("OnClickMoreGames", &MainMenuButton::OnClickMoreGames)
        .method("OnClickPrivcyPolicy", &MainMenuButton::OnClickPrivcyPolicy)
        .method("OnclickFacebook", &MainMenuButton::OnclickFacebook)
        .method("OnClickbtnFreeCash", &MainMenuButton::OnClickbtnFreeCash);
}

void MainMenuButton::OnClickExit() {
    Show(popupExit.get());
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdds();
}

// This popup belongs to RateUS_Popup, so without an instance of that the click does nothing.
void MainMenuButton::OnClickRateus() {
    if (RateUS_Popup* rate = RateUS_Popup::instance.get()) Show(rate->popUp.get());
}

void MainMenuButton::OnClickMoreGames() {
    Show(popupMoreGame.get());
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdds();
}

void MainMenuButton::OnClickPrivcyPolicy() { Show(popupPrivcyPolicy.get()); }

void MainMenuButton::OnclickFacebook() { Show(popupFacebook.get()); }

void MainMenuButton::OnClickbtnFreeCash() { Show(popupFreeCash.get()); }

// One press closes one popup, in the order listed. With the exit and Facebook popups both open,
// the first press hides exit, the second Facebook, and the third shows exit again.
void MainMenuButton::Update() {
    if (!BackKey::Down()) return;
    // Back closes what is open before it offers to leave.
    for (GameObject* popup : {popupExit.get(), popupMoreGame.get(), popupPrivcyPolicy.get(), popupFacebook.get(),
                              popupFreeCash.get()})
        if (popup && popup->activeSelf()) {
            popup->SetActive(false);
            return;
        }
    // Goes through the click handler, so the back key asks for an advert just as the button does.
    OnClickExit();
}

}  // namespace sr
