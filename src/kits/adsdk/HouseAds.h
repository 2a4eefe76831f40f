#pragma once

#include "kits/adsdk/AdSdk.h"
#include "kits/adsdk/HouseAdCard.h"
#include "kits/adsdk/HouseAdsView.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace sr {

class World;

// Adverts for the game's own features, from local cards, drawn with the
// interface module. Each full-screen placement is ready kReadyDelay seconds
// of real time after Initialize and again after each show ends. An
// interstitial's close button appears after kCloseDelay seconds; a rewarded
// video counts down kVideoSeconds, sends Finished at its end and Closed if
// the player closes it first. Nothing is personalised, so consent changes
// nothing but the log. Events are queued and handed over in Pump, between
// frames.
class HouseAds : public AdSdk {
public:
    static constexpr double kReadyDelay = 1;
    static constexpr double kCloseDelay = 2;
    static constexpr double kVideoSeconds = 5;

    // `cardsFile` is read at Initialize; a bad file is logged and leaves
    // nothing ever ready.
    HouseAds(World& world, std::filesystem::path cardsFile);
    ~HouseAds() override;

    void SetUserConsent(bool consent) override;
    void SetTagForUnderAgeOfConsent(bool underAge) override;
    void SetLogging(bool enabled) override { logging_ = enabled; }
    void Initialize() override;
    void SetBannerEventHandler(AdEventHandler handler) override { banner_.handler = std::move(handler); }
    void SetInterstitialEventHandler(AdEventHandler handler) override { interstitial_.handler = std::move(handler); }
    void SetRewardedVideoEventHandler(AdEventHandler handler) override { rewarded_.handler = std::move(handler); }
    void SetBannerAlignment(BannerAlignment alignment) override;
    void ShowBanner() override;
    void HideBanner() override;
    bool IsInterstitialReady() const override { return interstitial_.ready; }
    void ShowInterstitial() override;
    bool IsRewardedVideoReady() const override { return rewarded_.ready; }
    void ShowRewardedVideo() override;
    void Pump(double realTime) override;

    // The interface objects (for tests and tools); nullptr before Initialize.
    const HouseAdsView* view() const { return view_.get(); }
    bool showing() const { return showing_ != nullptr; }

private:
    struct Placement {
        const char* name;
        AdEventHandler handler;
        std::optional<double> readyAt;
        bool ready = false;
    };
    struct Pending {
        Placement* placement;
        AdEvent event;
        std::string error;
    };

    double Now() const;
    void Queue(Placement& placement, AdEvent event, std::string error = {});
    void Show(Placement& placement);
    void End(AdEvent event);
    void OnClose();
    void OnClick();
    const HouseAdCard& NextCard();

    World& world_;
    std::filesystem::path cardsFile_;
    std::vector<HouseAdCard> cards_;
    std::size_t nextCard_ = 0;
    std::unique_ptr<HouseAdsView> view_;
    Placement banner_{"banner", {}, {}, false};
    Placement interstitial_{"interstitial", {}, {}, false};
    Placement rewarded_{"rewarded video", {}, {}, false};
    BannerAlignment alignment_ = BannerAlignment::Bottom;
    Placement* showing_ = nullptr;
    double shownAt_ = 0;
    std::vector<Pending> pending_;
    bool consent_ = false;
    bool underAge_ = false;
    bool logging_ = false;
    bool initialised_ = false;
};

}  // namespace sr
