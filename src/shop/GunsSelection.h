#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "shop/GunsSetting.h"
#include "shop/MenuGUI.h"

#include <string_view>
#include <vector>

namespace sr {

// The gun shop: one gun on show at a time with its stat bars, the player's
// cash, and either the price with a buy button or, for an owned gun, the
// start button back to the city. Showing an owned gun makes it the gun the
// player carries out. The cash is held here while the shop is open and
// saved when it closes; a purchase also saves it, together with the gun, so
// no kill of the app can leave a gun paid for and not owned.
class GunsSelection : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "GunsSelection";
    static void Reflect(TypeBuilder<GunsSelection>& t);

    static constexpr float kFadeSeconds = 2;

    MenuGUI menuGUI;
    std::vector<GunsSetting> gunsSetting;
    int currentGunNumer = 0;

    int gameCash() const { return gameCash_; }
    GunsSetting* currentGun();

    void NextGun();
    void PreviousGun();
    void BuyGunWithCashPopUp();
    void BuyGunWithCash();
    void LoadLevel();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Show(int index);
    bool CanBuy();
    Routine FadeToCity();

    int gameCash_ = 0;
};

}  // namespace sr
