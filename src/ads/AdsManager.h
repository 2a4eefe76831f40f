#pragma once

#include "kits/adsdk/AdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace sr {

// The one way the game talks to the advert provider. Lives on its own object
// in the start-up scene and survives every scene change after it: asks the
// player once for advertising consent, starts the provider, shows the bottom
// banner, interstitials at the game's natural breaks and rewarded videos,
// whose reward it pays into "PlayerCash". Game time stands still while a
// full-screen advert is on screen.
class AdsManager : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "AdsManager";
    static void Reflect(TypeBuilder<AdsManager>& t);

    // The pending reward of the last rewarded video asked for; cleared once
    // paid, so one video pays once.
    std::string RewardType;
    int Reward = 0;
    Ref<GameObject> adsConcentPopup;
    std::string nextSceneName = "LoadNextScene";
    float timeToLoadNextScene = 3;

    // The facade of the loaded scenes, or nullptr (a scene started on its own).
    static AdsManager* Instance();

    void ShowAdds();
    void ShowRewardedAdd(std::string rewardType, int amount);
    void AcceptConsent();
    void RejectConsent();
    void privacyPolicy();
    void ShowBannerDelay();
    void ShowBanner_Quil();
    void HideBanner_Quil();
    void ShowInterstitial_Quil();
    bool IsRewardedAd();
    bool RewardVideo_Quil();
    void LoadNextScene();
    void LogEvent(std::string ignored);

    void Awake() override;
    void Start() override;

private:
    void Decide(int consent);
    void OnRewardedEvent(AdEvent event, const std::string& error);
    void PayReward();

    inline static Ref<AdsManager> instance;
};

}  // namespace sr
