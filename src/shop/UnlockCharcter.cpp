/*
 * Runs a character card from its stored ownership to its buttons. Start fills in the texts and
 * works out ownership, BuyCharacter charges the price and turns the card to owned, and
 * selectChracter records the choice and asks for the city scene. Both button handlers look the
 * menu up when they need a panel, and go on without the panel when no menu is found.
 */
#include "shop/UnlockCharcter.h"

#include "ads/AdsManager.h"
#include "frontend/GenericPopup.h"
#include "frontend/MenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/PlayerCash.h"
#include "progress/SceneNames.h"

namespace sr {

void UnlockCharcter::Reflect(TypeBuilder<UnlockCharcter>& t) {
    t.field("isActive", &UnlockCharcter::isActive)
        .field("chrId", &UnlockCharcter::chrId)
        .field("CharacterName", &UnlockCharcter::CharacterName)
        .field("Price", &UnlockCharcter::Price)
        .field("HeaderTxt", &UnlockCharcter::HeaderTxt)
        .field("PriceText", &UnlockCharcter::PriceText)
        .field("BuyBtn", &UnlockCharcter::BuyBtn)
        .state("owned", &UnlockCharcter::owned_)
        .method("BuyCharacter", &UnlockCharcter::BuyCharacter)
        .method("selectChracter", &UnlockCharcter::selectChracter);
}

void UnlockCharcter::Start() {
    if (HeaderTxt) HeaderTxt->text = CharacterName;
    if (PriceText) PriceText->text = std::to_string(Price);
    // A card marked active counts as owned whatever the store holds; any other card needs a stored
    // value of exactly 1.
    ShowOwned(isActive || Prefs::GetInt(CharacterName) == 1);
}

// Changes the flag and both buttons together so that they agree: the buy button shows only while
// the character is not owned, and the card's own button reacts only once it is.
void UnlockCharcter::ShowOwned(bool owned) {
    owned_ = owned;
    if (BuyBtn) BuyBtn->SetActive(!owned);
    if (Button* choose = GetComponent<Button>()) choose->SetInteractable(owned);
}

MenuManager* UnlockCharcter::Menu() const {
    const GameObject* root = &gameObject();
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    // On the root itself, or on the menu object just under it.
    MenuManager* menu = root->GetComponent<MenuManager>();
    if (!menu) menu = root->GetComponentInChildren<MenuManager>(true);
    if (!menu) Log::Warn("character card '{}': no MenuManager under '{}'", gameObject().Path(), root->name);
    return menu;
}

void UnlockCharcter::BuyCharacter() {
    const int cash = PlayerCash::Get();
    // Cash equal to the price is enough: 500 against a price of 500 leaves 0.
    if (cash < Price) {
        if (MenuManager* menu = Menu(); menu && menu->NotEnoughCashPanel) menu->NotEnoughCashPanel->SetActive(true);
        return;
    }
    // The character and its price are one save: never one without the other.
    if (!PlayerCash::SetWith(static_cast<std::int64_t>(cash) - Price, {{CharacterName, 1}})) {
        Log::Error("character card: {} could not be saved as bought; nothing was paid", CharacterName);
        GenericPopup::ShowNotice("NOT SAVED", "The purchase could not be saved, so nothing was paid.");
        return;
    }
    // Reached only after the save went through, so a failed purchase leaves the card as it was.
    ShowOwned(true);
}

void UnlockCharcter::selectChracter() {
    if (MenuManager* menu = Menu(); menu && menu->loadingPanel) menu->loadingPanel->SetActive(true);
    // Stored before the load is requested, so the choice is in place when the city opens.
    Prefs::SetInt("CurrentCharacter", chrId);
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowAdds();
    world().sceneManager().LoadSceneAsync(SceneNames::kGamePlay);
}

}  // namespace sr
