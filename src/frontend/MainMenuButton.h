#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace sr {

// The main menu's buttons that open popups; each popup hides itself. The
// back key (Escape, Android's back button) closes an open popup, and with
// none open shows the exit popup, so the game never quits on one press.
class MainMenuButton : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "MainMenuButton";
    static void Reflect(TypeBuilder<MainMenuButton>& t);

    Ref<GameObject> popupMoreGame;
    Ref<GameObject> popupPrivcyPolicy;
    Ref<GameObject> popupFacebook;
    Ref<GameObject> popupFreeCash;
    Ref<GameObject> popupExit;

    void OnClickExit();
    void OnClickRateus();
    void OnClickMoreGames();
    void OnClickPrivcyPolicy();
    void OnclickFacebook();
    void OnClickbtnFreeCash();

    void Update() override;
};

}  // namespace sr
