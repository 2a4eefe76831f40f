#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "progress/MonoSingleton.h"

#include <string>
#include <string_view>

namespace sr {

class Text;

// The main menu's controller: the cash display, the side choice, the
// rewarded video for cash and quitting. Holds no state of its own.
class MenuManager : public MonoSingleton<Behaviour> {
public:
    static constexpr std::string_view kTypeName = "MenuManager";
    static void Reflect(TypeBuilder<MenuManager>& t);
    static constexpr int kRewardedCash = 1000;

    Ref<Text> cashText;
    Ref<GameObject> NotEnoughCashPanel;
    Ref<GameObject> loadingPanel;

    void SelectMode(std::string mode);
    void RewardedAds();
    void ApplicationQuit();

    void Start() override;
    void Update() override;
};

}  // namespace sr
