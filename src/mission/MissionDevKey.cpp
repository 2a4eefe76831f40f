/*
 * Polls one key each frame and, when it goes down, has the controller complete the live mission
 * with the configured cash.
 */
#include "mission/MissionDevKey.h"

#include "mission/PlayerVehicle.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"

namespace sr {

void MissionDevKey::Reflect(TypeBuilder<MissionDevKey>& t) {
    t.field("key", &MissionDevKey::key).field("cash", &MissionDevKey::cash);
}

void MissionDevKey::Update() {
    if (!Input::GetKeyDown(key)) return;
    PlayerVehicle* controller = PlayerVehicle::Instance();
    // Without a controller or a live mission the press is logged and dropped, so no reward is paid
    // outside a mission.
    if (!controller || !controller->HasLiveMission()) {
        Log::Info("developer key {}: no live mission to complete", key);
        return;
    }
    Log::Info("developer key {}: completing the live mission", key);
    controller->ActiveCompletePanel(cash);
}

}  // namespace sr
