#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace sr {

class GameObject;

// Counts the enemies of one mission wave, on the wave's object. Enabling it
// makes it the scene's current wave and fills the count from the enemy
// list; each enemy death counts it down, and the last one either calls the
// next wave or completes the mission with `LevelCash` (and then, for a
// helicopter wave, brings the helicopter in).
class enemyManager : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "enemyManager";
    static void Reflect(TypeBuilder<enemyManager>& t);

    // The wave manager enabled last.
    static enemyManager* Instance() { return instance.get(); }

    int LevelCash = 0;                         // paid when this wave completes the mission
    std::vector<Ref<GameObject>> PoliceEnemy;  // the wave's enemies; only their number counts
    bool isNwxtWave = false;                   // another wave follows instead of the completion
    bool isHelicopter = false;                 // after completing, `nextWave` comes on too
    Ref<GameObject> nextWave;                  // the next wave, or the helicopter
    int totalenemy = 0;                        // enemies still alive

    // One enemy of the wave has died.
    void CheckEnemyCount();

    void OnEnable() override;

private:
    inline static Ref<enemyManager> instance;
};

}  // namespace sr
