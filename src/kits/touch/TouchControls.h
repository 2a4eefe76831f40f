#pragma once

#include "kits/touch/TouchAction.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/System.h"

#include <array>
#include <string_view>
#include <cstdint>
#include <vector>

namespace sr {

class TouchControlsVisibility;
class World;

// One frame's controls for the player, merged from the on-screen widgets
// (stick, look area, buttons) and the keyboard, mouse and gamepad:
//
// | control | on screen | keyboard and mouse | gamepad |
// |---|---|---|---|
// | move | stick | W A S D, arrows | left stick |
// | look | drag on the look area | mouse movement while the right button is held | right stick |
// | Fire | fire button | left click (not on a control) | right shoulder |
// | Aim | aim button | right click | left shoulder |
// | Reload, Jump, Run | buttons | R, Space, Left Shift | x, a, left stick click |
// | Melee, Zoom | buttons | F, Z | b, y |
// | SwitchWeapon | button | Tab | dpright |
// | weapon n (1..7) | a Weapon button with its number | keys 1..7 | |
// | GetIn, GetOut | buttons | E | back |
//
// Widgets report into it during the interface's pointer pass, before any
// component's Update, so a press is seen in the same frame.
class TouchControls : public System {
public:
    explicit TouchControls(World& world) : world_(world) { pressFrame_.fill(-1); }

    // After the input is read and before the interface routes the frame's
    // presses, so the finger that reveals the controls already reaches them.
    int order() const override { return -700; }
    void BeginFrame(World& world) override;
    void AddVisibility(TouchControlsVisibility& visibility);
    void RemoveVisibility(const TouchControlsVisibility& visibility);

    // --- from the widgets ---------------------------------------------------
    void SetStick(vec2 offset) { stick_ = offset; }
    void AddLook(vec2 delta);
    void Press(TouchAction action, int weapon = 0);
    void Release(TouchAction action);

    // --- for the game -------------------------------------------------------
    // Ground movement, x right and y forward, length at most 1.
    vec2 Move() const;
    // Look movement this frame, x right and y up, in the input's look units.
    vec2 Look() const;
    bool Held(TouchAction action) const;
    // Went down this frame.
    bool Pressed(TouchAction action) const;
    // The weapon number asked for this frame (1..7), 0 for none.
    int WeaponPressed() const;

private:
    static constexpr std::size_t kActions = std::size_t(TouchAction::GetOut) + 1;
    bool KeyHeld(TouchAction action) const;
    bool KeyDown(TouchAction action) const;
    bool MouseOnControls() const;
    std::int64_t frame() const;

    World& world_;
    std::vector<Ref<TouchControlsVisibility>> visibilities_;
    vec2 stick_{0};
    vec2 look_{0};
    std::int64_t lookFrame_ = -1;
    std::array<bool, kActions> held_{};
    std::array<std::int64_t, kActions> pressFrame_{};
    int weaponPressed_ = 0;
    std::int64_t weaponFrame_ = -1;
    // Whether the left button went down on an on-screen control (other than
    // the look area), found when first asked in the frame it went down.
    mutable bool mouseOnControls_ = false;
    mutable std::int64_t mouseCheckedFrame_ = -1;
};

}  // namespace sr
