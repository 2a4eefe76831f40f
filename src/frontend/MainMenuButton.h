#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace sr {

// The main menu's buttons that open popups; each popup hides itself. The
// back key (Escape, Android's back button) opens the exit popup, or closes
// it when it is already open, so the game never quits on a single press.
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
