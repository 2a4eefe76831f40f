#include "frontend/MenuManager.h"

#include "ads/AdsManager.h"
#include "frontend/RateUS_Popup.h"
#include "kits/analytics/AnalyticsService.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace sr {

void MenuManager::Reflect(TypeBuilder<MenuManager>& t) {
    t.field("cashText", &MenuManager::cashText)
        .field("NotEnoughCashPanel", &MenuManager::NotEnoughCashPanel)
        .field("loadingPanel", &MenuManager::loadingPanel)
        .method("SelectMode", &MenuManager::SelectMode)
        .method("RewardedAds", &MenuManager::RewardedAds)
        .method("ApplicationQuit", &MenuManager::ApplicationQuit);
}

// Each arrival at the menu is one of the rate prompt's occasions: a player
// back for the fourth time in a run has played enough to have an opinion.
void MenuManager::Start() {
    AnalyticsService::Sdk().NewDesignEvent(world().sceneManager().GetActiveScene().name);
    if (RateUS_Popup::instance) RateUS_Popup::instance->CheckRateUS();
}

void MenuManager::Update() {
    // Shows 500 while no PlayerCash value is stored.
    if (cashText) cashText->text = std::to_string(Prefs::GetInt("PlayerCash", 500));
}

void MenuManager::SelectMode(std::string mode) { Prefs::SetString("Mode", mode); }

void MenuManager::RewardedAds() {
    // The start event is sent before the ads manager is looked up, so it is recorded even when
    // there is none to show a video.
    AnalyticsService::Sdk().NewProgressionEvent(ProgressionStatus::Start, "RewardedVideo");
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowRewardedAdd("cash", kRewardedCash);
}

void MenuManager::ApplicationQuit() { Application::Quit(); }

}  // namespace sr
