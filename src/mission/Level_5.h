#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/CollisionListener.h"

namespace sr {

class GameObject;

// The escort mission: when the player reaches the boss, the boss falls in
// behind the player and follows in formation from then on.
class Level_5 : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "Level_5";
    static void Reflect(TypeBuilder<Level_5>& t);

    Ref<GameObject> Boss;  // a fighter with a Formation

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sr
