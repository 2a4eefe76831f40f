/*
 * Groups the references that the gun shop works through: cash texts, stat bars, pop-ups, buttons
 * and the loading fader. It holds no logic of its own; Reflect exposes the references by name.
 */
#pragma once

#include "platform/core/Ref.h"

#include <string_view>

namespace sr {

template <class T>
class TypeBuilder;
class Animator;
class GameObject;
class Image;
class Text;

// The gun shop's widgets.
struct MenuGUI {
    static constexpr std::string_view kTypeName = "MenuGUI";
    static void Reflect(TypeBuilder<MenuGUI>& t);

    Ref<Text> CashText;
    Ref<Text> cashPurchaseText;
    Ref<Image> demage;
    Ref<Image> stability;
    Ref<Image> scope;
    Ref<GameObject> buyGunCashPopUp;
    Ref<GameObject> LowCashPopUp;
    Ref<GameObject> BuyCshGoldBtn;
    Ref<GameObject> StarGameBtn;
    // Plays "FaderBlack" while the city loads.
    Ref<Animator> loadingPanel;
};

}  // namespace sr
