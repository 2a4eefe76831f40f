/*
 * Binds the shop's widgets by name, so that loaded data can point each reference at its text, bar
 * image, panel or button. The names repeat the members' own spelling; a renamed entry no longer
 * matches data written under the old name.
 */
#include "shop/MenuGUI.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sr {

void MenuGUI::Reflect(TypeBuilder<MenuGUI>& t) {
    t.field("CashText", &MenuGUI::CashText)
        .field("cashPurchaseText", &MenuGUI::cashPurchaseText)
        .field("demage", &MenuGUI::demage)
        .field("stability", &MenuGUI::stability)
        .field("scope", &MenuGUI::scope)
        .field("buyGunCashPopUp", &MenuGUI::buyGunCashPopUp)
        .field("LowCashPopUp", &MenuGUI::LowCashPopUp)
        .field("BuyCshGoldBtn", &MenuGUI::BuyCshGoldBtn)
        .field("StarGameBtn", &MenuGUI::StarGameBtn)
        .field("loadingPanel", &MenuGUI::loadingPanel);
}

}  // namespace sr
