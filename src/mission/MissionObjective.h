#pragma once

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace sr {

// One step of a mission as the player reads it on the HUD's objective line
// (the controller's `objectiveText`): while its object is active the line
// shows `text`. Objectives stack: the one switched on last is shown, and
// when it goes off the one before it that is still on shows again. With
// none on, or once the visit's mission has ended, the line is hidden.
//
// "{enemies}" in the text reads the current wave's enemies left, kept up to
// date every frame; stars pick out the key words ("*Gunmen left:* {enemies}").
// Missions switch objectives with the same triggers that switch their other
// objects, so no mission needs code for its texts.
class MissionObjective : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "MissionObjective";
    static void Reflect(TypeBuilder<MissionObjective>& t);

    static constexpr std::string_view kEnemiesField = "{enemies}";

    std::string text;

    // The text as the line shows it now.
    std::string Line() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Puts the world's current objective on the line, or hides the line.
    static void Refresh(World& world);
};

}  // namespace sr
