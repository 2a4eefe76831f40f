#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <string_view>

namespace sr {

class Image;

// The main menu's entrance, replayed each time the menu object is enabled:
// everything collapses at once (pictures and backdrop transparent, panels
// and buttons at zero height, the top bar 300 units below where it rests),
// then the backdrop fades in, the top bar rises, the panels and buttons grow
// one after another with an out-back ease, the two side pictures fade in,
// and the menu object's own animator is switched on.
class MenuPopUp : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "MenuPopUp";
    static void Reflect(TypeBuilder<MenuPopUp>& t);
    static constexpr float kTopBarDrop = 300;

    Ref<Image> backFade;
    Ref<Image> policeCharacter;
    Ref<Image> crookCharacter;
    Ref<GameObject> policePanel;
    Ref<GameObject> crookPanel;
    Ref<GameObject> HeroPanel;
    Ref<GameObject> policyObj;
    Ref<GameObject> moreObj;
    Ref<GameObject> rateObj;
    Ref<GameObject> TopBarObj;

    void Awake() override;
    void OnEnable() override;

private:
    Routine Intro();
    // Stops what an interrupted intro left running and puts the top bar
    // back where it rests, so a replay never starts from a half-risen bar.
    void Settle();

    vec2 topBarRest_{0, 0};
};

}  // namespace sr
