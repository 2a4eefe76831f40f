/*
 * Runs a shop over the list gunsSetting, where currentGunNumer picks the entry on show. Awake
 * loads the purchase flags, OnEnable copies the stored cash into gameCash_, and Update redraws the
 * widgets from both every frame, so a purchase needs no redraw of its own. The position in the
 * list also serves as the shop place in the purchase keys, so the order of gunsSetting has to
 * match GunOwnership::kShopWeapons.
 */
#include "shop/GunsSelection.h"

#include "frontend/GenericPopup.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GunOwnership.h"
#include "progress/PlayerCash.h"
#include "progress/SceneNames.h"

#include <algorithm>

namespace sr {

namespace {

void SetActive(const Ref<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Values outside 0 to 1 are limited, so a stat of 1.2 simply shows a full bar.
void Fill(const Ref<Image>& bar, float value) {
    if (bar) bar->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

}  // namespace

void GunsSelection::Reflect(TypeBuilder<GunsSelection>& t) {
    t.field("menuGUI", &GunsSelection::menuGUI)
        .field("gunsSetting", &GunsSelection::gunsSetting)
        .state("currentGunNumer", &GunsSelection::currentGunNumer)
        .state("gameCash", &GunsSelection::gameCash_)
        .method("NextGun", &GunsSelection::NextGun)
        .method("PreviousGun", &GunsSelection::PreviousGun)
        .method("BuyGunWithCashPopUp", &GunsSelection::BuyGunWithCashPopUp)
        .method("BuyGunWithCash", &GunsSelection::BuyGunWithCash)
        .method("LoadLevel", &GunsSelection::LoadLevel);
}

// Null when the index is outside the list, which covers an empty shop. The pointer leads into the
// vector, so do not keep it across a change of the list's size.
GunsSetting* GunsSelection::currentGun() {
    if (currentGunNumer < 0 || currentGunNumer >= static_cast<int>(gunsSetting.size())) return nullptr;
    return &gunsSetting[static_cast<std::size_t>(currentGunNumer)];
}

void GunsSelection::Awake() {
    // Puts game time back to normal speed, whatever scale was in force before.
    Time::SetTimeScale(1);
    Prefs::SetInt("IsGunStoreVisited", 1);
    if (gunsSetting.empty()) Log::Error("gun shop '{}': no guns on sale", gameObject().Path());
    for (int i = 0; i < static_cast<int>(gunsSetting.size()); ++i)
        if (Prefs::GetInt(GunOwnership::Key(i)) == 1) gunsSetting[static_cast<std::size_t>(i)].Bought = true;
    // Also hides the models of all the other guns, whichever were left active in the scene.
    Show(0);
}

void GunsSelection::OnEnable() { gameCash_ = PlayerCash::Get(); }

void GunsSelection::OnDisable() { PlayerCash::Set(gameCash_); }

void GunsSelection::Update() {
    GunsSetting* gun = currentGun();
    if (!gun) return;
    Fill(menuGUI.demage, gun->gunSpecs.demage);
    Fill(menuGUI.stability, gun->gunSpecs.stability);
    Fill(menuGUI.scope, gun->gunSpecs.scope);
    if (menuGUI.CashText) menuGUI.CashText->text = std::to_string(gameCash_);
    SetActive(menuGUI.BuyCshGoldBtn, !gun->Bought);
    SetActive(menuGUI.StarGameBtn, gun->Bought);
    // With nothing stored GetInt gives -1, which differs from an index of 0 or more, so the first
    // owned gun shown is saved.
    if (gun->Bought) {
        // Saved only when it changes: every save is a write to the disk.
        if (Prefs::GetInt("CurrentGunNumber", -1) != gun->PlayerGunIndex)
            Prefs::SetInt("CurrentGunNumber", gun->PlayerGunIndex);
    } else if (menuGUI.cashPurchaseText) {
        menuGUI.cashPurchaseText->text = std::to_string(gun->gunCashPrice);
    }
}

// The index is not checked here. Next and previous keep it in range, and for an empty list Show(0)
// only sets the number, after which currentGun gives null.
void GunsSelection::Show(int index) {
    currentGunNumer = index;
    for (int i = 0; i < static_cast<int>(gunsSetting.size()); ++i)
        SetActive(gunsSetting[static_cast<std::size_t>(i)].GunPrefeb, i == index);
}

void GunsSelection::NextGun() {
    const int count = static_cast<int>(gunsSetting.size());
    // Wraps at the end: with 7 guns, 6 goes to 0. The test on count avoids a remainder by zero.
    if (count > 0) Show((currentGunNumer + 1) % count);
}

void GunsSelection::PreviousGun() {
    const int count = static_cast<int>(gunsSetting.size());
    // Adding count first keeps the left side from going negative, as -1 % 7 is -1 in C++: with 7
    // guns, 0 goes to 6.
    if (count > 0) Show((currentGunNumer + count - 1) % count);
}

bool GunsSelection::CanBuy() {
    const GunsSetting* gun = currentGun();
    // Cash equal to the price is enough.
    return gun && !gun->Bought && gameCash_ >= gun->gunCashPrice;
}

// Only opens a popup; the charge is made in BuyGunWithCash.
void GunsSelection::BuyGunWithCashPopUp() {
    SetActive(CanBuy() ? menuGUI.buyGunCashPopUp : menuGUI.LowCashPopUp, true);
}

void GunsSelection::BuyGunWithCash() {
    // Tested again because this method is registered by name and does not depend on the popup
    // having been opened first.
    if (!CanBuy()) return;
    GunsSetting& gun = *currentGun();
    // Paying everything leaves 1, never an empty purse.
    const int left = std::max(1, gameCash_ - gun.gunCashPrice);
    // With 800 in cash and a price of 300, this stores 500 and the gun's flag in one go.
    if (!PlayerCash::SetWith(left, {{GunOwnership::Key(currentGunNumer), 1}})) {
        Log::Error("gun shop: the {} could not be saved as bought; nothing was paid", gun.gunName);
        GenericPopup::ShowNotice("NOT SAVED", "The purchase could not be saved, so nothing was paid.");
        return;
    }
    // Memory follows only after the save, so a failed write leaves the shop as it was. Without
    // this line OnDisable would write the old balance back and undo the payment.
    gameCash_ = left;
    gun.Bought = true;
}

void GunsSelection::LoadLevel() {
    // The panel is optional; without it the scene change still happens after the same delay.
    if (menuGUI.loadingPanel) {
        menuGUI.loadingPanel->gameObject().SetActive(true);
        menuGUI.loadingPanel->Play("FaderBlack");
    }
    StartCoroutine(FadeToCity());
}

Routine GunsSelection::FadeToCity() {
    // A fixed wait, not tied to the end of the "FaderBlack" animation; a longer fade needs a
    // larger kFadeSeconds.
    co_await WaitForSeconds(kFadeSeconds);
    world().sceneManager().LoadSceneAsync(SceneNames::kGamePlay);
}

}  // namespace sr
