#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace sr {

class GameObject;
class MenuManager;
class Text;

// One character card of the menu's roster: its name and price, a buy button
// while the character is not owned, and the card's own button, which picks
// the character and starts the city. Ownership is kept under the card's
// `CharacterName`, so two cards of one name share it; a free card needs
// nothing stored. The menu's panels (not enough cash, loading) come from the
// MenuManager at the root of the card's interface or just under it.
class UnlockCharcter : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "UnlockCharcter";
    static void Reflect(TypeBuilder<UnlockCharcter>& t);

    bool isActive = false;  // owned from the start
    int chrId = 0;          // place in the side's character list of the city
    std::string CharacterName;
    int Price = 0;
    Ref<Text> HeaderTxt;
    Ref<Text> PriceText;
    Ref<GameObject> BuyBtn;

    bool owned() const { return owned_; }

    void BuyCharacter();
    void selectChracter();

    void Start() override;

private:
    void ShowOwned(bool owned);
    MenuManager* Menu() const;

    bool owned_ = false;
};

}  // namespace sr
