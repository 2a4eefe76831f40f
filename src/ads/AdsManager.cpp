/*
 * Connects the game to the advert provider and carries the player from the consent prompt to the
 * next scene. Awake decides whether to show the prompt or schedule the scene change; Start hands
 * the stored consent to the provider, installs the event handlers and schedules the banner.
 * Full-screen adverts stop game time when shown, and the provider's events start it again and pay
 * the pending reward. The answer to the prompt is kept in Prefs, where both Awake and Start look
 * for it.
 */
#include "ads/AdsManager.h"

#include "ads/AdsSettings.h"
#include "kits/adsdk/AdService.h"
#include "kits/analytics/AnalyticsService.h"
#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/device/Display.h"
#include "platform/store/Prefs.h"
#include "progress/PlayerCash.h"

namespace sr {

namespace {

constexpr const char* kConsentKey = "isConsentYes";
constexpr float kBannerDelay = 10;
constexpr float kAfterConsentDelay = 1;

void LogAdEvent(const char* placement, AdEvent event, const std::string& error) {
    if (error.empty())
        Log::Info("adverts: {} {}", placement, AdEventName(event));
    else
        Log::Info("adverts: {} {}: {}", placement, AdEventName(event), error);
}

// Stateless, so one of each serves the whole run.
void OnBannerEvent(AdEvent event, const std::string& error) { LogAdEvent("banner", event, error); }

void OnInterstitialEvent(AdEvent event, const std::string& error) {
    LogAdEvent("interstitial", event, error);
    // Undoes the zero time scale set by ShowInterstitial_Quil. A failed show must do so too, or
    // the game would stay frozen with no advert to close.
    if (event == AdEvent::Closed || event == AdEvent::ShowFailed) Time::SetTimeScale(1);
}

}  // namespace

// Invoke is given "LoadNextScene" and "ShowBannerDelay" as text, the same names as registered
// here, so rename them together.
void AdsManager::Reflect(TypeBuilder<AdsManager>& t) {
    t.state("RewardType", &AdsManager::RewardType)
        .state("Reward", &AdsManager::Reward)
        .field("adsConcentPopup", &AdsManager::adsConcentPopup)
        .field("nextSceneName", &AdsManager::nextSceneName)
        .field("timeToLoadNextScene", &AdsManager::timeToLoadNextScene)
        .method("ShowAdds", &AdsManager::ShowAdds)
        .method("AcceptConsent", &AdsManager::AcceptConsent)
        .method("RejectConsent", &AdsManager::RejectConsent)
        .method("privacyPolicy", &AdsManager::privacyPolicy)
        .method("ShowBannerDelay", &AdsManager::ShowBannerDelay)
        .method("ShowBanner_Quil", &AdsManager::ShowBanner_Quil)
        .method("HideBanner_Quil", &AdsManager::HideBanner_Quil)
        .method("ShowInterstitial_Quil", &AdsManager::ShowInterstitial_Quil)
        .method("LoadNextScene", &AdsManager::LoadNextScene)
        .method("LogEvent", &AdsManager::LogEvent);
}

AdsManager* AdsManager::Instance() {
    // The found facade is cached, and the world is searched again only when the reference is
    // empty. Without a current world the result is null.
    if (!instance) {
        World* world = World::Current();
        instance = world ? world->FindObjectOfType<AdsManager>() : nullptr;
    }
    return instance.get();
}

void AdsManager::Awake() {
    world().DontDestroyOnLoad(gameObject());
    Display::SetNeverSleep(true);
    // Having the key is what counts, not its value: a refusal is stored as 0 and is still an
    // answer, so the prompt is not shown again.
    bool decided = Prefs::HasKey(kConsentKey);
    Time::SetTimeScale(1);
    if (adsConcentPopup) adsConcentPopup->SetActive(!decided);
    // Without an answer no scene change is scheduled here; Decide schedules it once the player has
    // chosen.
    if (decided) Invoke("LoadNextScene", timeToLoadNextScene);
    AnalyticsService::Sdk().Initialize();
}

void AdsManager::Start() {
    AdSdk& sdk = AdService::Sdk();
    const bool answered = Prefs::HasKey(kConsentKey);
    // The default of 0 makes an unanswered prompt count as no consent for the provider; only the
    // log line tells the two apart.
    const bool consent = Prefs::GetInt(kConsentKey, 0) == 1;
    Log::Info("adverts: {}", !answered ? "the player has not answered the consent prompt yet; no personalised adverts"
                             : consent ? "the player has given consent"
                                       : "the player has refused consent");
    sdk.SetUserConsent(consent);
    sdk.SetTagForUnderAgeOfConsent(false);
    sdk.SetLogging(true);
    sdk.Initialize();
    sdk.SetBannerEventHandler(OnBannerEvent);
    sdk.SetInterstitialEventHandler(OnInterstitialEvent);
    // The handler is held by the provider and may be called after this component is gone, so it
    // keeps a Ref and checks it rather than using a bare pointer.
    sdk.SetRewardedVideoEventHandler([self = Ref<AdsManager>(this)](AdEvent event, const std::string& error) {
        if (self) self->OnRewardedEvent(event, error);
    });
    Invoke("ShowBannerDelay", kBannerDelay);
    LogEvent("");
}

void AdsManager::ShowAdds() { ShowInterstitial_Quil(); }

void AdsManager::ShowInterstitial_Quil() {
    AdSdk& sdk = AdService::Sdk();
    if (!sdk.IsInterstitialReady()) {
        Log::Info("adverts: no interstitial cached");
        return;
    }
    // Time stops only once an interstitial is known to be ready; on the early return above no
    // event would come to start it again.
    Time::SetTimeScale(0);
    sdk.ShowInterstitial();
}

void AdsManager::ShowRewardedAdd(std::string rewardType, int amount) {
    // The reward is noted before the video is shown, because PayReward reads it later, when the
    // Finished event arrives.
    RewardType = std::move(rewardType);
    Reward = amount;
    AdSdk& sdk = AdService::Sdk();
    if (!sdk.IsRewardedVideoReady()) {
        Log::Info("adverts: no rewarded video cached");
        return;
    }
    Time::SetTimeScale(0);
    sdk.ShowRewardedVideo();
}

bool AdsManager::IsRewardedAd() { return AdService::Sdk().IsRewardedVideoReady(); }

// Tells the caller whether a video was asked for, not whether it was watched to the end; that
// comes through OnRewardedEvent.
bool AdsManager::RewardVideo_Quil() {
    AdSdk& sdk = AdService::Sdk();
    if (!sdk.IsRewardedVideoReady()) {
        Log::Info("adverts: no rewarded video cached");
        return false;
    }
    sdk.ShowRewardedVideo();
    return true;
}

void AdsManager::OnRewardedEvent(AdEvent event, const std::string& error) {
    LogAdEvent("rewarded video", event, error);
    switch (event) {
        case AdEvent::Closed:
        case AdEvent::ShowFailed: Time::SetTimeScale(1); break;
        // Only Finished pays. A video that is closed or fails to show just lets game time run
        // again.
        case AdEvent::Finished:
            Time::SetTimeScale(1);
            PayReward();
            break;
        default: break;
    }
}

// With "cash" and 500 pending, the first call adds 500 and clears both fields; a second call finds
// an empty type and neither pays nor warns. Any other type is logged and cleared without a payout.
void AdsManager::PayReward() {
    if (RewardType == "cash") {
        PlayerCash::Add(Reward);
        Log::Info("adverts: paid {} cash", Reward);
    } else if (!RewardType.empty()) {
        Log::Warn("adverts: no payout for the reward type \"{}\"", RewardType);
    }
    // Paid once: a second finished event for the same video pays nothing.
    RewardType.clear();
    Reward = 0;
}

void AdsManager::Decide(int consent) {
    Time::SetTimeScale(1);
    if (adsConcentPopup) adsConcentPopup->SetActive(false);
    // Stored as 1 or 0, which Start compares with 1. The running provider is not told here, as
    // Start passes consent on only once.
    Prefs::SetInt(kConsentKey, consent);
    Log::Info("adverts: the player {} consent; the provider hears of it at the next start",
              consent == 1 ? "gave" : "refused");
    gameObject().SetActive(true);
    // Takes the place of the scene change that Awake left unscheduled while there was no answer.
    Invoke("LoadNextScene", kAfterConsentDelay);
}

void AdsManager::AcceptConsent() { Decide(1); }

void AdsManager::RejectConsent() { Decide(0); }

void AdsManager::privacyPolicy() {
    // The settings are read anew on each call, and a bad file throws DataError; it is caught here
    // so that the link fails with a log line only.
    try {
        Application::OpenURL(AdsSettings::Load(world().assetsRoot()).privacyPolicyUrl);
    } catch (const DataError& e) {
        Log::Error("adverts: cannot open the privacy policy: {}", e.what());
    }
}

void AdsManager::ShowBannerDelay() {
    AdService::Sdk().SetBannerAlignment(BannerAlignment::Bottom);
    ShowBanner_Quil();
}

void AdsManager::ShowBanner_Quil() { AdService::Sdk().ShowBanner(); }

void AdsManager::HideBanner_Quil() { AdService::Sdk().HideBanner(); }

void AdsManager::LoadNextScene() { world().sceneManager().LoadScene(nextSceneName); }

// The argument is ignored, so whatever text is passed the log line is the same.
void AdsManager::LogEvent(std::string) { Log::Info("adverts: facade started"); }

}  // namespace sr
