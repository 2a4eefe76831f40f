/*
 * Turns the game's calls into text entries and lets a test play the provider's side. Calls go into
 * `calls` in order; events come back when a test uses a `Send` method, which invokes the handler
 * stored earlier, so registration must come before the matching send. Showing an advert neither
 * checks nor clears its readiness flag.
 */
#pragma once

#include "kits/adsdk/AdSdk.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sr::test {

// An advert provider for tests: readiness is set by the test, every call is
// recorded by name in order, and events are sent when the test says so,
// through the handlers the game registered.
class ScriptedAdSdk : public AdSdk {
public:
    std::vector<std::string> calls;
    // Empty until the first `SetUserConsent`, so a test can tell "never set" from an explicit
    // false. It holds the latest value, while `calls` keeps each one.
    std::optional<bool> consent;
    bool interstitialReady = false;
    bool rewardedReady = false;

    void SetUserConsent(bool c) override {
        consent = c;
        calls.push_back(c ? "SetUserConsent(true)" : "SetUserConsent(false)");
    }
    void SetTagForUnderAgeOfConsent(bool u) override {
        calls.push_back(u ? "SetTagForUnderAgeOfConsent(true)" : "SetTagForUnderAgeOfConsent(false)");
    }
    void SetLogging(bool l) override { calls.push_back(l ? "SetLogging(true)" : "SetLogging(false)"); }
    void Initialize() override { calls.push_back("Initialize"); }
    void SetBannerEventHandler(AdEventHandler h) override {
        // Registering again replaces the earlier handler, though both registrations stay in
        // `calls`.
        banner = std::move(h);
        calls.push_back("SetBannerEventHandler");
    }
    void SetInterstitialEventHandler(AdEventHandler h) override {
        interstitial = std::move(h);
        calls.push_back("SetInterstitialEventHandler");
    }
    void SetRewardedVideoEventHandler(AdEventHandler h) override {
        rewarded = std::move(h);
        calls.push_back("SetRewardedVideoEventHandler");
    }
    void SetBannerAlignment(BannerAlignment a) override {
        calls.push_back(a == BannerAlignment::Bottom ? "SetBannerAlignment(Bottom)" : "SetBannerAlignment(Top)");
    }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    // Readiness queries leave no entry, so polling does not disturb checks on the order of
    // `calls`.
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
    bool IsRewardedVideoReady() const override { return rewardedReady; }
    void ShowRewardedVideo() override { calls.push_back("ShowRewardedVideo"); }
    void Pump(double) override {}

    // Sends an event as the provider would between frames.
    void SendBanner(AdEvent e, const std::string& error = {}) { banner(e, error); }
    // The handler runs inside this call, so entries it adds to `calls` are there on return.
    void SendInterstitial(AdEvent e, const std::string& error = {}) { interstitial(e, error); }
    void SendRewarded(AdEvent e, const std::string& error = {}) { rewarded(e, error); }

    // Compares the whole entry, arguments included: "SetLogging(true)" can match, but plain
    // "SetLogging" does not.
    bool Called(const std::string& name) const {
        for (const std::string& c : calls)
            if (c == name) return true;
        return false;
    }

    AdEventHandler banner, interstitial, rewarded;
};

}  // namespace sr::test
