/*
 * Builds the whole object tree once, in the constructor: a banner strip and a dimmed full-screen
 * card, both inactive under one root canvas. The show methods copy an advert's colour, texts and
 * icon into the parts the constructor stored, then activate the strip or the card; the hide
 * methods only deactivate it. Close button and countdown are driven separately, because ShowCard
 * neither resets the button's visibility nor the seconds, so the caller sets these for each card.
 * Presses leave through the two callbacks, and nothing here hides the card in response to one.
 */
#include "kits/adsdk/HouseAdsView.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sr {

namespace {

constexpr Color kPanel{0.071f, 0.086f, 0.11f, 1};
constexpr Color kDim{0, 0, 0, 0.78f};
constexpr Color kMuted{0.75f, 0.78f, 0.82f, 1};
// The card holds its header, title and text in its top 515 units; a video's
// countdown ring sits below them.
constexpr float kCardHeight = 720;
// The texts end 515 units down, which leaves 55 units under them on this shorter card.
constexpr float kCardHeightWithoutCountdown = 570;

// The defaults give a centred box. With anchors spread from 0 to 1 on an axis, `size` is added to
// the parent's extent there, so 0 fills the parent and a negative value insets the box.
struct Box {
    vec2 anchorMin{0.5f, 0.5f};
    vec2 anchorMax{0.5f, 0.5f};
    vec2 size{100, 100};
    vec2 position{0, 0};
    vec2 pivot{0.5f, 0.5f};
};

GameObject& Make(World& world, GameObject& parent, std::string name, const Box& box) {
    GameObject& o = world.CreateGameObject(std::move(name));
    o.SetParent(&parent, false);
    auto* rect = o.AddComponent<RectTransform>();
    rect->anchorMin = box.anchorMin;
    rect->anchorMax = box.anchorMax;
    rect->sizeDelta = box.size;
    rect->anchoredPosition = box.position;
    rect->pivot = box.pivot;
    return o;
}

// Images ignore presses unless `raycast` is set, so the card's decoration lets a press through to
// the panel's button behind it.
Image* AddImage(GameObject& o, Sprite sprite, Color color, bool raycast = false) {
    auto* image = o.AddComponent<Image>();
    image->sprite = sprite;
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

Text* AddText(GameObject& o, float size, bool bold, TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* text = o.AddComponent<Text>();
    text->fontSize = size;
    text->bold = bold;
    text->alignment = alignment;
    return text;
}

// Searches the enum's name table for an exact match. An unknown name still gives a usable icon,
// with a warning at each lookup.
Sprite SpriteNamed(const std::string& name) {
    for (const auto& [n, sprite] : EnumNames<Sprite>::values)
        if (n == name) return sprite;
    Log::Warn("house adverts: no icon \"{}\", showing Play", name);
    return Sprite::Play;
}

}  // namespace

HouseAdsView::HouseAdsView(World& world, std::function<void()> onClose, std::function<void()> onClick) {
    GameObject& root = world.CreateGameObject("House Adverts");
    world.DontDestroyOnLoad(root);
    root.AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root_ = &root;

    GameObject& banner = Make(world, root, "Banner", {{0, 0}, {1, 0}, {0, 110}, {0, 0}, {0.5f, 0}});
    // Takes raycasts so that a press on the strip stops there. It has no Button, so `onClick`
    // comes from the card alone.
    AddImage(banner, Sprite::None, kPanel, true);
    GameObject& accent = Make(world, banner, "Accent", {{0, 0}, {0, 1}, {18, 0}, {0, 0}, {0, 0.5f}});
    bannerAccent_ = AddImage(accent, Sprite::None, {});
    GameObject& tag = Make(world, banner, "Tag", {{0, 0.5f}, {0, 0.5f}, {90, 52}, {40, 0}, {0, 0.5f}});
    AddImage(tag, Sprite::RoundedRect, {1, 0.761f, 0.051f, 1})->cornerRadius = 12;
    Text* tagText = AddText(Make(world, tag, "Label", {{0, 0}, {1, 1}, {0, 0}}), 30, true);
    tagText->text = "AD";
    tagText->color = {0.07f, 0.09f, 0.11f, 1};
    // The tag covers 40 to 130 units from the left. The text starts at 160 and, being 190 narrower
    // than the strip, ends 30 short of the right edge.
    GameObject& line = Make(world, banner, "Text", {{0, 0}, {1, 1}, {-190, 0}, {160, 0}, {0, 0.5f}});
    bannerText_ = AddText(line, 30, false, TextAnchor::MiddleLeft);
    banner.SetActive(false);
    banner_ = &banner;

    GameObject& card = Make(world, root, "Full Screen", {{0, 0}, {1, 1}, {0, 0}});
    AddImage(card, Sprite::None, kDim, true);
    GameObject& panel = Make(world, card, "Card", {{0.5f, 0.5f}, {0.5f, 0.5f}, {1160, kCardHeight}, {0, 0}});
    // Kept because ShowCard changes the height. The pivot is the centre, so going from 720 to 570
    // moves the top and bottom edges in by 75 each.
    panel_ = panel.GetComponent<RectTransform>();
    Image* panelImage = AddImage(panel, Sprite::RoundedRect, kPanel, true);
    panelImage->borderWidth = 2;
    panel.AddComponent<Button>()->AddListener(std::move(onClick));
    // The parts from here to the body text hang from the panel's top edge, so they keep their
    // places in it when its height changes. Downwards they take 0 to 220, 238 to 288, 290 to 380
    // and 385 to 515; a taller part pushes into the next unless the offsets and both card heights
    // change too.
    GameObject& header = Make(world, panel, "Header", {{0, 1}, {1, 1}, {0, 220}, {0, 0}, {0.5f, 1}});
    cardAccent_ = AddImage(header, Sprite::RoundedRect, {});
    GameObject& icon = Make(world, header, "Icon", {{0.5f, 0.5f}, {0.5f, 0.5f}, {150, 150}, {0, 0}});
    cardIcon_ = AddImage(icon, Sprite::Play, {1, 1, 1, 1});
    GameObject& label = Make(world, panel, "House Ad", {{0, 1}, {0, 1}, {600, 50}, {36, -238}, {0, 1}});
    cardLabel_ = AddText(label, 26, true, TextAnchor::UpperLeft);
    cardLabel_->text = "SIREN ROW \xE2\x80\xA2 HOUSE AD";
    cardLabel_->color = kMuted;
    GameObject& title = Make(world, panel, "Title", {{0, 1}, {1, 1}, {-80, 90}, {0, -290}, {0.5f, 1}});
    cardTitle_ = AddText(title, 64, true);
    GameObject& body = Make(world, panel, "Text", {{0, 1}, {1, 1}, {-140, 130}, {0, -385}, {0.5f, 1}});
    cardText_ = AddText(body, 36, false);
    cardText_->color = kMuted;

    // Hangs from the bottom edge instead: on the 720 card it covers 550 to 680 from the top, 35
    // below the text.
    GameObject& countdown = Make(world, panel, "Countdown", {{0.5f, 0}, {0.5f, 0}, {130, 130}, {0, 40}, {0.5f, 0}});
    // The faint full ring is the track. The coloured one made next has the same size and border,
    // so it covers the track exactly as far as it is filled.
    AddImage(countdown, Sprite::Ring, {1, 1, 1, 0.18f})->borderWidth = 12;
    GameObject& ring = Make(world, countdown, "Ring", {{0, 0}, {1, 1}, {0, 0}});
    ring_ = AddImage(ring, Sprite::Ring, {1, 0.761f, 0.051f, 1});
    ring_->borderWidth = 12;
    ring_->fillMethod = FillMethod::Radial;
    countdownText_ = AddText(Make(world, countdown, "Seconds", {{0, 0}, {1, 1}, {0, 0}}), 56, true);
    countdown_ = &countdown;

    // Lies inside the panel, which is a button itself, so it needs its own raycast image and
    // listener to tell closing from clicking the advert.
    GameObject& close = Make(world, panel, "Close", {{1, 1}, {1, 1}, {96, 96}, {-24, -24}, {1, 1}});
    AddImage(close, Sprite::Circle, {0.07f, 0.09f, 0.11f, 0.9f}, true);
    close.AddComponent<Button>()->AddListener(std::move(onClose));
    AddImage(Make(world, close, "Cross", {{0, 0}, {1, 1}, {-40, -40}}), Sprite::Close, {1, 1, 1, 1});
    close_ = &close;
    card.SetActive(false);
    card_ = &card;
}

void HouseAdsView::ShowBanner(const HouseAdCard& card, BannerAlignment alignment) {
    if (!banner_) return;
    auto* rect = banner_->GetComponent<RectTransform>();
    // The same value goes to the anchors and the pivot, so with a vertical position of 0 the strip
    // lies flush against the chosen edge and inside the screen. Its height of 110 stays as built.
    float edge = alignment == BannerAlignment::Bottom ? 0.0f : 1.0f;
    rect->anchorMin = {0, edge};
    rect->anchorMax = {1, edge};
    rect->pivot = {0.5f, edge};
    bannerAccent_->color = card.color;
    bannerText_->text = card.title + "  \xE2\x80\x94  " + card.text;
    banner_->SetActive(true);
}

void HouseAdsView::HideBanner() {
    if (banner_) banner_->SetActive(false);
}

void HouseAdsView::ShowCard(const HouseAdCard& card, bool countdown) {
    if (!card_) return;
    cardAccent_->color = card.color;
    cardIcon_->sprite = SpriteNamed(card.icon);
    cardTitle_->text = card.title;
    cardText_->text = card.text;
    countdown_->SetActive(countdown);
    // Without the ring the card ends below its text, not round an empty space.
    panel_->sizeDelta.y = countdown ? kCardHeight : kCardHeightWithoutCountdown;
    // Activated last, when texts, icon and height already belong to this advert.
    card_->SetActive(true);
}

void HouseAdsView::HideCard() {
    if (card_) card_->SetActive(false);
}

void HouseAdsView::SetCloseVisible(bool visible) {
    if (close_) close_->SetActive(visible);
}

// Shows both values as given, without deriving one from the other: 3 and 0.5 read "3" beside a
// half-filled ring.
void HouseAdsView::SetCountdown(int secondsLeft, float fraction) {
    if (!countdownText_) return;
    countdownText_->text = std::to_string(secondsLeft);
    ring_->SetFillAmount(fraction);
}

}  // namespace sr
