/*
 * Gives on-screen buttons and device bindings one shared set of actions, each paired with its text
 * name.
 */
#pragma once

#include "platform/core/FieldTypes.h"

#include <string_view>
#include <utility>

namespace sr {

// What a control asks for, whichever device it came from.
enum class TouchAction { Fire, Aim, Reload, Melee, Zoom, Jump, Run, SwitchWeapon, Weapon, GetIn, GetOut };

// A new action needs a name here and a case in BindingOf. It must go before GetOut, whose value
// sizes the arrays in TouchControls.
template <>
struct EnumNames<TouchAction> {
    static constexpr std::pair<std::string_view, TouchAction> values[] = {
        {"Fire", TouchAction::Fire},   {"Aim", TouchAction::Aim},     {"Reload", TouchAction::Reload},
        {"Melee", TouchAction::Melee}, {"Zoom", TouchAction::Zoom},   {"Jump", TouchAction::Jump},
        {"Run", TouchAction::Run},     {"SwitchWeapon", TouchAction::SwitchWeapon},
        {"Weapon", TouchAction::Weapon}, {"GetIn", TouchAction::GetIn}, {"GetOut", TouchAction::GetOut}};
};

}  // namespace sr
