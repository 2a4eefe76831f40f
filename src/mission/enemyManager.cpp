/*
 * Keeps the wave's count, filled on enabling and lowered by one for each reported death, and
 * chooses what follows when it reaches zero.
 */
#include "mission/enemyManager.h"

#include "mission/PlayerVehicle.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace sr {

void enemyManager::Reflect(TypeBuilder<enemyManager>& t) {
    t.field("LevelCash", &enemyManager::LevelCash)
        .field("PoliceEnemy", &enemyManager::PoliceEnemy)
        .field("isNwxtWave", &enemyManager::isNwxtWave)
        .field("isHelicopter", &enemyManager::isHelicopter)
        .field("nextWave", &enemyManager::nextWave)
        .state("totalenemy", &enemyManager::totalenemy)
        .method("CheckEnemyCount", &enemyManager::CheckEnemyCount);
}

void enemyManager::OnEnable() {
    instance = this;
    // Every list entry counts, even an empty or repeated one, so each needs its own report before
    // the wave can end.
    totalenemy = static_cast<int>(PoliceEnemy.size());
    if (totalenemy == 0) Log::Warn("'{}' enemyManager: the wave lists no enemies, so it can never end", gameObject().name);
}

void enemyManager::CheckEnemyCount() {
    --totalenemy;
    Log::Info("'{}' wave: {} enemies left", gameObject().name, totalenemy);
    // Only exactly zero ends the wave. Extra reports take the count below zero and do nothing, so
    // the mission cannot complete twice from one count.
    if (totalenemy != 0) return;
    if (isNwxtWave) {
        if (nextWave) nextWave->SetActive(true);
        return;
    }
    if (PlayerVehicle* controller = PlayerVehicle::Instance()) controller->ActiveCompletePanel(LevelCash);
    // In a completing wave, `nextWave` comes on only with `isHelicopter` set.
    if (isHelicopter && nextWave) nextWave->SetActive(true);
}

}  // namespace sr
