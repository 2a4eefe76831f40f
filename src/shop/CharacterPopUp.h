#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string_view>
#include <vector>

namespace sr {

class GameObject;
class Image;
class Text;

// The roster popup's entrance, replayed from the start on every opening:
// the backdrop fades in, the cards grow one after another, the portraits
// fade in, then the health and power figures count up side by side before
// the buy buttons grow. The lists run parallel, one entry per card.
class CharacterPopUp : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "CharacterPopUp";
    static void Reflect(TypeBuilder<CharacterPopUp>& t);

    static constexpr int kCountFrames = 50;

    Ref<Image> backFade;
    std::vector<Ref<Image>> characterImage;
    std::vector<Ref<Text>> healthText;
    std::vector<Ref<Text>> PowerText;
    std::vector<Ref<GameObject>> panelCharacter;
    std::vector<Ref<GameObject>> HealthObj;
    std::vector<Ref<GameObject>> powerObj;
    std::vector<Ref<GameObject>> BuyBtn;
    std::vector<int> health;  // per card, shown as a percentage
    std::vector<int> power;

    void OnEnable() override;

private:
    void Reset();
    Routine InAnimation();
    Routine EnablePanelCharacter(std::vector<Ref<GameObject>> objects);
    Routine EnableImageCharacter(std::vector<Ref<Image>> images);
    Routine KillScore(std::vector<Ref<Text>> texts, std::vector<int> val);
};

}  // namespace sr
