#pragma once

#include "platform/core/Component.h"
#include "platform/physics/CollisionListener.h"

namespace sr {

// The city's gun shop entrance: the player walking in fades the screen out
// and, 3 s later, goes to the gun shop scene.
class GunStore : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "GunStore";
    static void Reflect(TypeBuilder<GunStore>& t);

    static constexpr float kFadeSeconds = 3;

    // Process-wide: set when the entrance sends the player to the gun shop
    // scene, so the city's next start places the player at the shop's door;
    // the side's director clears it when it does so.
    static inline bool isVisitGunStore = false;

    void OnTriggerEnter(Collider& other) override;

private:
    Routine LoadGunSScene();
};

}  // namespace sr
