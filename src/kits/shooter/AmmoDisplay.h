#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

#include <string>
#include <vector>

namespace sr {

class GameObject;
class PlayerInput;
class Text;

// The ammunition of the player's weapon in hand, for the HUD beside the
// fire button: a gun's rounds in the magazine and in reserve, "12 / ∞"
// (guns reload from an endless reserve), or `reloadingText` while it
// reloads; grenades carried, "3". With a melee weapon or empty hands the
// `panel` is hidden. It follows `input`, or the player's when that is not
// set, looking again each frame until it finds one (the player may be
// chosen after the HUD starts). The text is rewritten only when it changes.
// `icon` shows the picture of the weapon in hand: `icons` lists one per
// inventory place, counting from 1; a place beyond the list keeps the
// picture shown last.
class AmmoDisplay : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "AmmoDisplay";
    static void Reflect(TypeBuilder<AmmoDisplay>& t);

    Ref<PlayerInput> input;
    Ref<Text> text;
    Ref<GameObject> panel;  // shown only with a gun or grenades in hand; empty: the text's object
    std::string reloadingText = "Reloading";
    Ref<Image> icon;
    std::vector<Picture> icons;

    // What the display shows for the weapon in hand; empty when it is hidden.
    std::string Shown() const;

    void LateUpdate() override;

private:
    int pictured_ = 0;  // the inventory place whose picture the icon shows
};

}  // namespace sr
