#pragma once

#include "mission/VehicleDriver.h"
#include "platform/core/Ref.h"
#include "platform/physics/CollisionListener.h"

namespace sr {

class GameObject;

// Chases and rams: drives its vehicle at where its quarry will be (its
// position led by its velocity), closes in faster than it goes, and after
// each hit backs off for a moment to come again. The quarry is `target`
// when set (a vehicle to run off the road), else the vehicle the player is
// driving, else the player on foot, whom it does not run down: it pulls up
// `stopDistance` short.
class PursuitDriver : public VehicleDriver, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "PursuitDriver";
    static void Reflect(TypeBuilder<PursuitDriver>& t);

    Ref<GameObject> target;   // optional: what it chases; else the player's vehicle or the player
    float maxSpeed = 24;      // m/s
    float ramDistance = 20;   // metres within which it charges at the quarry
    float ramBoost = 7;       // m/s faster than the quarry while charging
    float leadTime = 1.5f;    // seconds of the quarry's motion aimed ahead, at most
    float backOffTime = 1;    // seconds of backing off after a hit
    float stopDistance = 10;  // metres kept from a quarry on foot

    // The object chased now, or nullptr.
    GameObject* Quarry() const;
    int rams() const { return rams_; }

    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    vec3 QuarryVelocity(GameObject& quarry);

    int rams_ = 0;
    Ref<GameObject> last_;  // the quarry of the last step, for its velocity
    vec3 lastPosition_{0};
};

}  // namespace sr
