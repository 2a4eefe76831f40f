/*
 * Applies the mission's consequences when a character dies. OnDeath looks up the CharacterKind
 * beside the health component and works through its flags, reporting to the wave counter and the
 * mission controller, either of which may be absent. A character without the component has no
 * consequences here.
 */
#include "mission/CharacterKind.h"

#include "kits/shooter/CharacterHealth.h"
#include "mission/PlayerVehicle.h"
#include "mission/enemyManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"

namespace sr {

void CharacterKind::Reflect(TypeBuilder<CharacterKind>& t) {
    t.field("isPlayer", &CharacterKind::isPlayer)
        .field("isEnemy", &CharacterKind::isEnemy)
        .field("isPadestrain", &CharacterKind::isPadestrain)
        .field("ispolice", &CharacterKind::ispolice)
        .field("msg", &CharacterKind::msg)
        .field("CashToSpawn", &CharacterKind::CashToSpawn)
        .field("HudIndicator", &CharacterKind::HudIndicator);
}

void CharacterKind::OnDeath(CharacterHealth& health) {
    GameObject& character = health.gameObject();
    const CharacterKind* kind = character.GetComponent<CharacterKind>();
    if (!kind) return;
    World& world = health.world();
    PlayerVehicle* controller = PlayerVehicle::Instance();
    // The flags are tested independently, so an enemy that is also police both lowers the wave
    // count and counts as a kill.
    if (kind->isEnemy) {
        if (enemyManager* wave = enemyManager::Instance()) wave->CheckEnemyCount();
        else Log::Warn("'{}' died as a wave enemy, but no wave is counting", character.name);
        // The delayed removal keeps the body for a while, and kind, which belongs to it, is still
        // readable on the next line.
        world.Destroy(&character, kBodyStays);
        if (kind->HudIndicator) kind->HudIndicator->SetActive(false);
    }
    if (kind->isPlayer && controller) controller->ActiveFailPanel(kind->msg);
    if (kind->isPadestrain) {
        // The cash appears one unit along world x and two up, unrotated, whichever way the body
        // faces. It drops even when no controller exists.
        if (kind->CashToSpawn)
            world.Instantiate(*kind->CashToSpawn, character.transform().position() + vec3(1, 2, 0), quat(1, 0, 0, 0));
        if (controller) controller->KilledPadestrain();
        world.Destroy(&character, kBodyStays);
    }
    if (kind->ispolice) {
        // Police deaths go through the same kill count as pedestrians.
        if (controller) controller->KilledPadestrain();
        world.Destroy(&character, kBodyStays);
    }
}

}  // namespace sr
