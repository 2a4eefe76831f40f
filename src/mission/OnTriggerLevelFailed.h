#pragma once

#include "platform/core/Component.h"
#include "platform/physics/CollisionListener.h"

#include <string>

namespace sr {

// A volume that fails the mission whenever something with its tag enters
// (the player walking off the job, the boss's car leaving the area).
class OnTriggerLevelFailed : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "OnTriggerLevelFailed";
    static void Reflect(TypeBuilder<OnTriggerLevelFailed>& t);

    std::string Tag = "Player";
    std::string msg;  // the reason on the failed panel

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sr
