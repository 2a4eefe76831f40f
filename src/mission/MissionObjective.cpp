/*
 * Keeps the HUD line in step with the last entry of the world's objective list. Enabling and
 * disabling change the list and refresh at once, while in each frame only the current objective
 * refreshes, so the ones beneath it do no text work. Line builds the text; Refresh writes it or
 * hides the line's object.
 */
#include "mission/MissionObjective.h"

#include "mission/MissionObjectives.h"
#include "mission/PlayerVehicle.h"
#include "mission/enemyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace sr {

void MissionObjective::Reflect(TypeBuilder<MissionObjective>& t) { t.field("text", &MissionObjective::text); }

std::string MissionObjective::Line() const {
    std::string line = text;
    const std::size_t at = line.find(kEnemiesField);
    if (at == std::string::npos) return line;
    // With no wave in the scene the count reads 0.
    const enemyManager* wave = enemyManager::Instance();
    const std::string left = std::to_string(wave ? wave->totalenemy : 0);
    // The search resumes after the inserted digits: in "*Gunmen left:* {enemies}" the field starts
    // at 15, so with 4 left it goes on from 16.
    for (std::size_t from = at; from != std::string::npos; from = line.find(kEnemiesField, from + left.size()))
        line.replace(from, kEnemiesField.size(), left);
    return line;
}

void MissionObjective::Refresh(World& world) {
    PlayerVehicle* controller = PlayerVehicle::Instance();
    Text* line = controller ? controller->objectiveText.get() : nullptr;
    // A scene being unloaded takes the line with it.
    if (!line || line->gameObject().destroying()) return;
    MissionObjective* current = controller->missionEnded() ? nullptr : world.GetSystem<MissionObjectives>().Current();
    if (current) {
        std::string shown = current->Line();
        // Assigned only when it differs, since this runs every frame and the text seldom changes.
        if (line->text != shown) line->text = std::move(shown);
    }
    GameObject& object = line->gameObject();
    if (object.activeSelf() != (current != nullptr)) object.SetActive(current != nullptr);
}

void MissionObjective::OnEnable() {
    // The list changes before the refresh, which shows whatever is last in it.
    world().GetSystem<MissionObjectives>().Add(this);
    PlayerVehicle* controller = PlayerVehicle::Instance();
    if (controller && !controller->objectiveText)
        Log::Warn("MissionObjective on '{}': the controller has no objectiveText to show \"{}\" on",
                  gameObject().Path(), text);
    Refresh(world());
}

void MissionObjective::OnDisable() {
    // Taken out first, so the refresh brings back the objective beneath this one, or hides the
    // line if none is left.
    world().GetSystem<MissionObjectives>().Remove(this);
    Refresh(world());
}

void MissionObjective::Update() {
    if (world().GetSystem<MissionObjectives>().Current() == this) Refresh(world());
}

}  // namespace sr
