#pragma once

#include "kits/adsdk/AdSdk.h"

namespace sr {

// The provider of a build without adverts: never ready, never shows
// anything, sends no events.
class NoAdverts : public AdSdk {
public:
    void SetUserConsent(bool) override {}
    void SetTagForUnderAgeOfConsent(bool) override {}
    void SetLogging(bool) override {}
    void Initialize() override;
    void SetBannerEventHandler(AdEventHandler) override {}
    void SetInterstitialEventHandler(AdEventHandler) override {}
    void SetRewardedVideoEventHandler(AdEventHandler) override {}
    void SetBannerAlignment(BannerAlignment) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial() override {}
    bool IsRewardedVideoReady() const override { return false; }
    void ShowRewardedVideo() override {}
    void Pump(double) override {}
};

}  // namespace sr
