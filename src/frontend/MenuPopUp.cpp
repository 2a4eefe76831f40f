/*
 * Plays the menu's entrance as a chain of tweens. Each OnEnable clears old tweens through Settle,
 * sets the collapsed pose with zero-length tweens, then starts Intro to bring the parts in. Awake
 * has to record the top bar's resting place before the first of these, as Settle returns the bar
 * to it.
 */
#include "frontend/MenuPopUp.h"

#include "platform/animation/Animator.h"
#include "platform/core/TypeBuilder.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <initializer_list>

namespace sr {

namespace {

// A growth lasts twice the stagger, so each panel starts while the one before it is half way.
constexpr float kGrowSeconds = 0.2f;
constexpr float kStagger = 0.1f;

void Grow(GameObject* object) { Tween::ScaleY(object, 1, kGrowSeconds).SetEase(Ease::OutBack); }

}  // namespace

void MenuPopUp::Reflect(TypeBuilder<MenuPopUp>& t) {
    t.field("backFade", &MenuPopUp::backFade)
        .field("policeCharacter", &MenuPopUp::policeCharacter)
        .field("crookCharacter", &MenuPopUp::crookCharacter)
        .field("policePanel", &MenuPopUp::policePanel)
        .field("crookPanel", &MenuPopUp::crookPanel)
        .field("HeroPanel", &MenuPopUp::HeroPanel)
        .field("policyObj", &MenuPopUp::policyObj)
        .field("moreObj", &MenuPopUp::moreObj)
        .field("rateObj", &MenuPopUp::rateObj)
        .field("TopBarObj", &MenuPopUp::TopBarObj);
}

void MenuPopUp::Awake() {
    if (RectTransform* bar = TopBarObj ? TopBarObj->GetComponent<RectTransform>() : nullptr)
        topBarRest_ = bar->anchoredPosition;
}

// Tweens are killed before the bar is put back, since a running one would move it away again.
void MenuPopUp::Settle() {
    for (Image* image : {backFade.get(), policeCharacter.get(), crookCharacter.get()})
        if (image) Tween::Kill(image);
    for (GameObject* object : {policePanel.get(), crookPanel.get(), HeroPanel.get(), policyObj.get(), moreObj.get(),
                               rateObj.get(), TopBarObj.get()})
        if (object) Tween::Kill(object);
    if (RectTransform* bar = TopBarObj ? TopBarObj->GetComponent<RectTransform>() : nullptr)
        bar->anchoredPosition = topBarRest_;
}

void MenuPopUp::OnEnable() {
    Settle();
    for (Image* image : {backFade.get(), policeCharacter.get(), crookCharacter.get()}) Tween::Fade(image, 0, 0);
    for (GameObject* object : {policePanel.get(), crookPanel.get(), HeroPanel.get(), policyObj.get(), moreObj.get(),
                               rateObj.get()})
        Tween::ScaleY(object, 0, 0);
    // The moves are relative: -300 here and +300 in Intro cancel out. Without Settle, a bar
    // interrupted at -150 would drop to -450 and come to rest at -150.
    Tween::MoveLocalY(TopBarObj.get(), -kTopBarDrop, 0);
    StartCoroutine(Intro());
}

// By the waits, the first panel grows at 0.3 s, the other five objects from 0.4 to 0.8 s, and the
// pictures fade in from 0.9 and 1.0 s. The animator is enabled as the last fade begins, not when
// it ends.
Routine MenuPopUp::Intro() {
    Tween::Fade(backFade.get(), 1, 0.5f);
    co_await WaitForSeconds(0.3f);
    Tween::MoveLocalY(TopBarObj.get(), kTopBarDrop, 0.25f).SetEase(Ease::InOutCubic);
    Grow(policePanel.get());
    co_await WaitForSeconds(kStagger);
    for (GameObject* object : {crookPanel.get(), HeroPanel.get(), policyObj.get(), moreObj.get(), rateObj.get()}) {
        Grow(object);
        co_await WaitForSeconds(kStagger);
    }
    Tween::Fade(policeCharacter.get(), 1, 0.3f);
    co_await WaitForSeconds(kStagger);
    Tween::Fade(crookCharacter.get(), 1, 0.3f);
    if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(true);
}

}  // namespace sr
