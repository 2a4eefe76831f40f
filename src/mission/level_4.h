#pragma once

#include "mission/ScriptedStart.h"
#include "platform/core/Ref.h"

namespace sr {

// The helicopter mission: it begins with the player at the helicopter.
class level_4 : public ScriptedStart {
public:
    static constexpr std::string_view kTypeName = "level_4";
    static void Reflect(TypeBuilder<level_4>& t);

    Ref<GameObject> helicopterPosition;

protected:
    GameObject* Spot() const override { return helicopterPosition.get(); }
};

}  // namespace sr
