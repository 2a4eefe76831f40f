#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/CollisionListener.h"

namespace sr {

class GameObject;

// What the volumes that answer vehicles share. While the player drives,
// their character is switched off, so "Player" volumes never hear them:
// these hear the vehicle instead. By default the vehicle that counts is the
// one the player is driving; with `vehicle` set it is that vehicle only,
// still driven by the player unless `playerDriving` is off. A vehicle that
// already stands inside counts as soon as the player takes its wheel.
class VehicleTrigger : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "VehicleTrigger";
    static void Reflect(TypeBuilder<VehicleTrigger>& t);

    Ref<GameObject> vehicle;    // optional: the one vehicle that counts (its root)
    bool playerDriving = true;  // only while the player drives it (always so without `vehicle`)

    void Start() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;

protected:
    // The vehicle that counts is in the volume.
    virtual void Arrived(GameObject& vehicleRoot) = 0;

private:
    void Check(Collider& other);
};

}  // namespace sr
