/*
 * Plays a staged entrance with tweens and coroutines. Enabling the component puts the widgets back
 * to their hidden state, then InAnimation starts the helper coroutines group by group without
 * waiting for one to finish before the next begins. The helpers walk their lists entry by entry;
 * an empty reference is skipped but still takes up its delay, so the rhythm stays the same.
 */
#include "shop/CharacterPopUp.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace sr {

namespace {

// Seconds between the starts of two stages, not the length of a stage; a long list may still be
// running when the next stage begins.
constexpr float kStep = 0.3f;

void ImageFader(Image* image) {
    if (!image) return;
    // A tween left from an earlier opening would go on raising the opacity after it is set to 0.
    Tween::Kill(image);
    image->SetOpacity(0);
}

void TextReset(Text* text) {
    if (text) text->text.clear();
}

void ObjectReset(GameObject* object) {
    if (!object) return;
    Tween::Kill(object);
    // Only y is flattened, because ScaleY in EnablePanelCharacter brings back that axis alone.
    object->transform().SetLocalScale(vec3(1, 0, 1));
}

}  // namespace

void CharacterPopUp::Reflect(TypeBuilder<CharacterPopUp>& t) {
    t.field("backFade", &CharacterPopUp::backFade)
        .field("characterImage", &CharacterPopUp::characterImage)
        .field("healthText", &CharacterPopUp::healthText)
        .field("PowerText", &CharacterPopUp::PowerText)
        .field("panelCharacter", &CharacterPopUp::panelCharacter)
        .field("HealthObj", &CharacterPopUp::HealthObj)
        .field("powerObj", &CharacterPopUp::powerObj)
        .field("BuyBtn", &CharacterPopUp::BuyBtn)
        .field("health", &CharacterPopUp::health)
        .field("power", &CharacterPopUp::power);
}

void CharacterPopUp::OnEnable() {
    // Only a shortage is reported; surplus values are ignored, since KillScore stops at the end of
    // the shorter list.
    if (health.size() < healthText.size() || power.size() < PowerText.size())
        Log::Warn("roster popup '{}': fewer health or power values than cards; the figures stop at the last value",
                  gameObject().Path());
    // Must come before InAnimation, which only tweens towards the shown state and relies on the
    // widgets starting hidden.
    Reset();
    StartCoroutine(InAnimation());
}

void CharacterPopUp::Reset() {
    ImageFader(backFade.get());
    for (const Ref<Image>& image : characterImage) ImageFader(image.get());
    for (const Ref<Text>& text : healthText) TextReset(text.get());
    for (const Ref<Text>& text : PowerText) TextReset(text.get());
    for (const auto* list : {&panelCharacter, &HealthObj, &powerObj, &BuyBtn})
        for (const Ref<GameObject>& object : *list) ObjectReset(object.get());
}

// Counted from the start, the cards begin at 0.3 s, the portraits at 0.6 s, the health and power
// objects at 0.9 s, the figures at 1.2 s and the buy buttons at 1.5 s.
Routine CharacterPopUp::InAnimation() {
    if (backFade) Tween::Fade(backFade.get(), 1, 0.5f);
    co_await WaitForSeconds(kStep);
    StartCoroutine(EnablePanelCharacter(panelCharacter));
    co_await WaitForSeconds(kStep);
    StartCoroutine(EnableImageCharacter(characterImage));
    co_await WaitForSeconds(kStep);
    StartCoroutine(EnablePanelCharacter(HealthObj));
    StartCoroutine(EnablePanelCharacter(powerObj));
    co_await WaitForSeconds(kStep);
    StartCoroutine(KillScore(healthText, health));
    StartCoroutine(KillScore(PowerText, power));
    co_await WaitForSeconds(kStep);
    StartCoroutine(EnablePanelCharacter(BuyBtn));
}

// The list is taken by value so that the coroutine owns its copy across the suspensions.
Routine CharacterPopUp::EnablePanelCharacter(std::vector<Ref<GameObject>> objects) {
    for (const Ref<GameObject>& object : objects) {
        if (object) Tween::ScaleY(object.get(), 1, 0.2f).SetEase(Ease::OutBack);
        co_await NextFrame();
    }
}

Routine CharacterPopUp::EnableImageCharacter(std::vector<Ref<Image>> images) {
    for (const Ref<Image>& image : images) {
        if (image) Tween::Fade(image.get(), 1, 0.3f);
        // Half the length of a fade, so neighbouring portraits overlap: the second starts when the
        // first is halfway.
        co_await WaitForSeconds(0.15f);
    }
}

Routine CharacterPopUp::KillScore(std::vector<Ref<Text>> texts, std::vector<int> val) {
    for (std::size_t i = 0; i < texts.size() && i < val.size(); ++i) {
        int count = 0;
        // Each card takes all kCountFrames frames even if its figure arrives early, so the next
        // card's count starts 50 frames later.
        for (int frame = 0; frame < kCountFrames; ++frame) {
            count += Random::Range(1, 10);
            // Holds the figure at its target: with a value of 60, a count of 57 plus 8 shows 60%
            // and stays there.
            if (count > val[i]) count = val[i];
            if (Text* text = texts[i].get()) text->text = std::to_string(count) + "%";
            co_await NextFrame();
        }
    }
}

}  // namespace sr
