#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sr {

// What an advert placement tells the game. Finished means a rewarded video
// was watched to its end; ShowFailed carries the provider's error text.
enum class AdEvent { Closed, Finished, Clicked, Loaded, Shown, ShowFailed };

std::string_view AdEventName(AdEvent event);

enum class BannerAlignment { Top, Bottom };

// One handler per placement; `error` is empty except for ShowFailed.
using AdEventHandler = std::function<void(AdEvent event, const std::string& error)>;

// An advert provider as the game sees it. Every call and every event
// happens on the main thread; a provider queues what it learns and hands the
// events over between frames (Pump), so a handler may change game state
// freely.
class AdSdk {
public:
    virtual ~AdSdk() = default;

    // Whether the player allows personalised adverts.
    virtual void SetUserConsent(bool consent) = 0;
    virtual void SetTagForUnderAgeOfConsent(bool underAge) = 0;
    virtual void SetLogging(bool enabled) = 0;
    virtual void Initialize() = 0;

    virtual void SetBannerEventHandler(AdEventHandler handler) = 0;
    virtual void SetInterstitialEventHandler(AdEventHandler handler) = 0;
    virtual void SetRewardedVideoEventHandler(AdEventHandler handler) = 0;

    virtual void SetBannerAlignment(BannerAlignment alignment) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoReady() const = 0;
    virtual void ShowRewardedVideo() = 0;

    // Between frames: advance the provider's clocks and deliver its events.
    virtual void Pump(double realTime) = 0;
};

}  // namespace sr
