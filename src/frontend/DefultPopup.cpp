/*
 * Runs a dialog's opening and closing animations and opens its link pages. Enabling the object
 * resets both parts and starts the Open coroutine; ClosePanel cancels whatever is still running,
 * plays the reverse and deactivates the object at the end, so the next activation opens it afresh.
 * The link handlers load LinkSettings at each click.
 */
#include "frontend/DefultPopup.h"

#include "ads/AdsManager.h"
#include "frontend/LinkSettings.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

namespace sr {

void DefultPopup::Reflect(TypeBuilder<DefultPopup>& t) {
    t.field("backFade", &DefultPopup::backFade)
        .field("popupPanel", &DefultPopup::popupPanel)
        .method("ClosePanel", &DefultPopup::ClosePanel)
        .method("OnMoreGames", &DefultPopup::OnMoreGames)
        .method("OnPrivacyPolicy", &DefultPopup::OnPrivacyPolicy)
        .method("RateUs", &DefultPopup::RateUs);
}

void DefultPopup::StopAnimations() {
    // Killing tweens alone is not enough: Open may still be waiting and would start a new grow
    // afterwards.
    StopAllCoroutines();
    if (backFade) Tween::Kill(backFade.get());
    if (popupPanel) Tween::Kill(popupPanel.get());
}

void DefultPopup::OnEnable() {
    StopAnimations();
    // Zero-length tweens put both parts in their closed state before Open animates them.
    Tween::ScaleY(popupPanel.get(), 0, 0);
    Tween::Fade(backFade.get(), 0, 0);
    StartCoroutine(Open());
}

Routine DefultPopup::Open() {
    Tween::Fade(backFade.get(), 1, 0.5f);
    // The grow starts at 0.3 s and lasts 0.2 s, so it ends together with the 0.5 s fade.
    co_await WaitForSeconds(0.3f);
    Tween::ScaleY(popupPanel.get(), 1, 0.2f).SetEase(Ease::OutBack);
}

void DefultPopup::ClosePanel() {
    // A close during the opening must not be overtaken by its late grow.
    StopAnimations();
    Tween::ScaleY(popupPanel.get(), 0, 0.2f).SetEase(Ease::InBack);
    // The object may be destroyed before the fade ends, so the callback holds a Ref and tests it.
    Ref<GameObject> self(&gameObject());
    Tween::Fade(backFade.get(), 0, 0.2f).OnComplete([self] {
        if (self) self->SetActive(false);
    });
}

void DefultPopup::OnMoreGames() {
    if (AdsManager::Instance()) LinkSettings::Open(LinkSettings::Load(world().assetsRoot()).MakerStorePageAddress);
}

void DefultPopup::OnPrivacyPolicy() {
    if (AdsManager::Instance()) LinkSettings::Open(LinkSettings::Load(world().assetsRoot()).PrivacyPolicyPageAddress);
}

void DefultPopup::RateUs() { LinkSettings::Open(LinkSettings::Load(world().assetsRoot()).GameStorePageAddress); }

}  // namespace sr
