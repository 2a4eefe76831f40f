#pragma once

#include "kits/adsdk/AdSdk.h"
#include "kits/adsdk/HouseAdCard.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <functional>

namespace sr {

class Image;
class RectTransform;
class Text;
class World;

// What the house adverts put on screen, drawn with the interface module on
// a canvas of their own above every scene's interface, kept across scene
// changes: a banner strip, and one full-screen card for interstitials and
// rewarded videos with a close button and, for videos, a countdown ring.
class HouseAdsView {
public:
    static constexpr int kSortingOrder = 1000;

    HouseAdsView(World& world, std::function<void()> onClose, std::function<void()> onClick);

    void ShowBanner(const HouseAdCard& card, BannerAlignment alignment);
    void HideBanner();
    // A full-screen card; `countdown` shows the ring and the seconds left.
    void ShowCard(const HouseAdCard& card, bool countdown);
    void HideCard();
    void SetCloseVisible(bool visible);
    // Seconds left as a whole number, and the ring's share of them.
    void SetCountdown(int secondsLeft, float fraction);

    GameObject* root() const { return root_.get(); }

private:
    Ref<GameObject> root_;
    Ref<GameObject> banner_, bannerTitle_, card_, close_, countdown_;
    Ref<RectTransform> panel_;
    Ref<Image> bannerAccent_, cardAccent_, cardIcon_, ring_;
    Ref<Text> bannerText_, cardTitle_, cardText_, countdownText_, cardLabel_;
};

}  // namespace sr
