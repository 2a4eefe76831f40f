#pragma once

#include "mission/ScriptedStart.h"
#include "platform/core/Ref.h"

namespace sr {

// The sniper mission: it begins with the player at the shooting spot.
class Level_9 : public ScriptedStart {
public:
    static constexpr std::string_view kTypeName = "Level_9";
    static void Reflect(TypeBuilder<Level_9>& t);

    Ref<GameObject> ShootPosition;

protected:
    GameObject* Spot() const override { return ShootPosition.get(); }
};

}  // namespace sr
