/*
 * Starts the escort by linking two Formation components: on the player's entry it enables the
 * player's and makes it the leader of the boss's.
 */
#include "mission/Level_5.h"

#include "kits/shooter/Formation.h"
#include "mission/PlayerVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/Collider.h"

namespace sr {

void Level_5::Reflect(TypeBuilder<Level_5>& t) { t.field("Boss", &Level_5::Boss); }

void Level_5::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PlayerVehicle* controller = PlayerVehicle::Instance();
    // Comes out null when the controller, its player or the component is absent, so the one check
    // below covers each case.
    Formation* player = controller && controller->Player ? controller->Player->GetComponent<Formation>() : nullptr;
    Formation* boss = Boss ? Boss->GetComponent<Formation>() : nullptr;
    if (!player || !boss) {
        Log::Warn("'{}' escort: the player and the boss both need a Formation", gameObject().name);
        return;
    }
    player->SetEnabled(true);
    boss->SetLeader(player);
}

}  // namespace sr
