#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/CollisionListener.h"

#include <vector>

namespace sr {

class GameObject;

// A mission's next step, once: when the player first walks in, it switches
// the listed objects on, then the others off, and removes itself.
class IndicatorTrigger : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "IndicatorTrigger";
    static void Reflect(TypeBuilder<IndicatorTrigger>& t);

    std::vector<Ref<GameObject>> objectToEnable;
    std::vector<Ref<GameObject>> objectToDisable;

    void OnTriggerEnter(Collider& other) override;

private:
    bool fired_ = false;  // removal waits for the frame's end; a second entry before it does nothing
};

}  // namespace sr
