#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/CollisionListener.h"

#include <vector>

namespace sr {

class AudioSource;
class GameObject;

// A weapon a mission hands over, on a trigger volume: when the player walks
// in, their character gets weapon number `weapon` for the rest of the visit
// (MissionWeapons) and takes it in hand, the listed objects switch on and
// then off, and the pickup goes. It equips through the character's input
// directly, so the weapon comes to hand even where the weapon buttons would
// not offer it.
class WeaponPickup : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "WeaponPickup";
    static void Reflect(TypeBuilder<WeaponPickup>& t);

    static constexpr float kSoundSeconds = 1.5f;  // how long the detached chime lives

    int weapon = 3;  // 1-5 guns (3 the sniper rifle), 6 the knife, 7 the bat
    std::vector<Ref<GameObject>> objectToEnable;
    std::vector<Ref<GameObject>> objectToDisable;
    // Optional: a chime on a child, left playing in place when the pickup goes.
    Ref<AudioSource> sound;

    void OnTriggerEnter(Collider& other) override;

private:
    void PlaySound();

    bool taken_ = false;
};

}  // namespace sr
