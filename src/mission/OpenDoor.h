#pragma once

#include "platform/core/Component.h"
#include "platform/physics/CollisionListener.h"

namespace sr {

// Opens a door when the player walks up: enables the Animator on its own
// object (left disabled in the scene), which plays the door's opening.
class OpenDoor : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "OpenDoor";
    static void Reflect(TypeBuilder<OpenDoor>& t);

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sr
