/*
 * Runs the banner, interstitial and rewarded video placements as small state machines driven by
 * Pump. A full-screen placement waits for readyAt, becomes ready, is shown through Show and goes
 * back to waiting in End. Only one of them can be on screen, the one `showing_` points to. Calls
 * and button presses don't invoke handlers directly: they queue events, which Pump delivers.
 */
#include "kits/adsdk/HouseAds.h"

#include "platform/core/DataError.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <cmath>

namespace sr {

HouseAds::HouseAds(World& world, std::filesystem::path cardsFile)
    : world_(world), cardsFile_(std::move(cardsFile)) {}

HouseAds::~HouseAds() {
    // The buttons call back into this provider: take them away with it.
    if (view_ && view_->root()) world_.Destroy(view_->root());
}

double HouseAds::Now() const { return world_.time().unscaledTime; }

void HouseAds::SetUserConsent(bool consent) { consent_ = consent; }

void HouseAds::SetTagForUnderAgeOfConsent(bool underAge) { underAge_ = underAge; }

void HouseAds::Initialize() {
    if (initialised_) return;
    // Set before the load, so a bad cards file is not tried again; view_ then stays null, which
    // the show methods test for.
    initialised_ = true;
    try {
        cards_ = HouseAdCard::Load(cardsFile_, cardsFile_.filename().string());
    } catch (const DataError& e) {
        Log::Error("house adverts: no adverts this run: {}", e.what());
        return;
    }
    view_ = std::make_unique<HouseAdsView>(world_, [this] { OnClose(); }, [this] { OnClick(); });
    double now = Now();
    interstitial_.readyAt = now + kReadyDelay;
    rewarded_.readyAt = now + kReadyDelay;
    if (logging_)
        Log::Info("house adverts: {} cards loaded; personalised adverts {}, under the age of consent {} (house "
                  "adverts are never personalised)",
                  cards_.size(), consent_ ? "allowed" : "not allowed", underAge_ ? "yes" : "no");
}

// Cards go round in file order, with one position shared by all placements: with three cards, the
// fourth show gets the first card again. The list must not be empty, as the index is taken modulo
// its size.
const HouseAdCard& HouseAds::NextCard() {
    const HouseAdCard& card = cards_[nextCard_ % cards_.size()];
    ++nextCard_;
    return card;
}

// Keeps the placement's address, which stays valid because the placements are members of this
// object.
void HouseAds::Queue(Placement& placement, AdEvent event, std::string error) {
    pending_.push_back({&placement, event, std::move(error)});
}

void HouseAds::SetBannerAlignment(BannerAlignment alignment) { alignment_ = alignment; }

void HouseAds::ShowBanner() {
    if (!view_) return Queue(banner_, AdEvent::ShowFailed, "the house adverts are not initialised");
    view_->ShowBanner(NextCard(), alignment_);
    Queue(banner_, AdEvent::Shown);
}

void HouseAds::HideBanner() {
    if (view_) view_->HideBanner();
}

void HouseAds::ShowInterstitial() { Show(interstitial_); }

void HouseAds::ShowRewardedVideo() { Show(rewarded_); }

void HouseAds::Show(Placement& placement) {
    // Tested before readiness, so a call during a show reports the advert on screen; neither
    // failure uses up a card or the ready state.
    if (showing_) return Queue(placement, AdEvent::ShowFailed, "another advert is on screen");
    if (!placement.ready || !view_) return Queue(placement, AdEvent::ShowFailed, "no advert loaded yet");
    placement.ready = false;
    showing_ = &placement;
    shownAt_ = Now();
    bool video = &placement == &rewarded_;
    view_->ShowCard(NextCard(), video);
    // A video can be closed from the start; an interstitial's button stays hidden until Pump
    // reaches kCloseDelay.
    view_->SetCloseVisible(video);
    if (video) view_->SetCountdown(static_cast<int>(kVideoSeconds), 1);
    Queue(placement, AdEvent::Shown);
}

// Needs an advert on screen, which its callers check first. It frees the screen and starts the
// wait for the next load.
void HouseAds::End(AdEvent event) {
    Placement& placement = *showing_;
    showing_ = nullptr;
    view_->HideCard();
    placement.readyAt = Now() + kReadyDelay;
    Queue(placement, event);
}

void HouseAds::OnClose() {
    if (showing_) End(AdEvent::Closed);
}

// A click only reports itself; the card stays up and its clock runs on.
void HouseAds::OnClick() {
    if (showing_) Queue(*showing_, AdEvent::Clicked);
}

// `realTime` must be on the same clock as Now(), since it is compared with shownAt_ and readyAt;
// that clock is unscaled, so stopping game time does not stop an advert.
void HouseAds::Pump(double realTime) {
    if (showing_) {
        double elapsed = realTime - shownAt_;
        if (showing_ == &rewarded_) {
            if (elapsed >= kVideoSeconds) {
                End(AdEvent::Finished);
            } else {
                double left = kVideoSeconds - elapsed;
                // Rounding up keeps the number above 0 until the end: 1.2 s in, 3.8 s are left,
                // shown as 4 with a fraction of 0.76.
                view_->SetCountdown(static_cast<int>(std::ceil(left)), static_cast<float>(left / kVideoSeconds));
            }
        } else if (elapsed >= kCloseDelay) {
            view_->SetCloseVisible(true);
        }
    }
    for (Placement* p : {&interstitial_, &rewarded_}) {
        if (p->readyAt && realTime >= *p->readyAt) {
            // Clearing the time makes Loaded go out once per wait.
            p->readyAt.reset();
            p->ready = true;
            Queue(*p, AdEvent::Loaded);
        }
    }
    // Handlers may show another advert, which queues more events: take the
    // list first so those wait for the next frame.
    std::vector<Pending> events = std::move(pending_);
    // A moved-from vector has no guaranteed contents, so it is emptied before handlers can queue
    // into it.
    pending_.clear();
    for (Pending& e : events) {
        if (logging_) {
            if (e.error.empty())
                Log::Info("house adverts: {} {}", e.placement->name, AdEventName(e.event));
            else
                Log::Info("house adverts: {} {}: {}", e.placement->name, AdEventName(e.event), e.error);
        }
        if (e.placement->handler) e.placement->handler(e.event, e.error);
    }
}

}  // namespace sr
