#pragma once

#include "kits/shooter/HitReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace sr {

class GameObject;

// A vehicle's damage, on the vehicle: hits and (while the player drives)
// collisions take health off; below 200 it smokes, below 100 it burns, and
// at 0 it blows up: the wreck and the blast are left in its place, the
// vehicle is removed, and the mission hears of it (failed when the player
// was driving or the vehicle had to survive, a wave counted down when it
// was an enemy).
class CarHealth : public Behaviour, public HitReceiver {
public:
    static constexpr std::string_view kTypeName = "CarHealth";
    static void Reflect(TypeBuilder<CarHealth>& t);

    static constexpr float kSmokeBelow = 200;
    static constexpr float kFireBelow = 100;

    float health = 300;
    Ref<GameObject> Smoke;
    Ref<GameObject> Fire;
    Ref<GameObject> Blast;
    Ref<GameObject> Root;        // the vehicle's top object, removed when it blows up
    Ref<GameObject> ExplodeCar;  // the wreck, left behind
    bool isLevelFailed = false;  // losing this vehicle fails the mission
    bool isCount = false;        // an enemy of the current wave
    std::string msg;             // the failure reason

    void OnHit(const HitRecord& hit) override;
    void OnHitCollision(float Damage);
    // Applies the smoke, fire and destruction thresholds to `health`.
    void check();

    bool destroyed() const { return destroyed_; }

private:
    void BlowUp();

    bool destroyed_ = false;
};

}  // namespace sr
