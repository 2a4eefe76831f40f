/*
 * Picks a quarry on each physics step, estimates its ground velocity and hands the base class a
 * point and a speed to drive to. A quarry without a Vehicle is approached and held off from; one
 * with a Vehicle is led and rammed. A hit on it starts a spell of backing up, after which the
 * steps resume the chase.
 */
#include "mission/PursuitDriver.h"

#include "kits/shooter/ShooterHooks.h"
#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/VehicleKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>

namespace sr {

namespace {

vec3 Flat(vec3 v) { return vec3(v.x, 0, v.z); }

constexpr float kSlowestClosing = 5;  // m/s assumed when working out how far ahead to aim

}  // namespace

void PursuitDriver::Reflect(TypeBuilder<PursuitDriver>& t) {
    t.base<VehicleDriver>()
        .field("target", &PursuitDriver::target)
        .field("maxSpeed", &PursuitDriver::maxSpeed)
        .field("ramDistance", &PursuitDriver::ramDistance)
        .field("ramBoost", &PursuitDriver::ramBoost)
        .field("leadTime", &PursuitDriver::leadTime)
        .field("backOffTime", &PursuitDriver::backOffTime)
        .field("stopDistance", &PursuitDriver::stopDistance)
        .state("rams", &PursuitDriver::rams_);
}

GameObject* PursuitDriver::Quarry() const {
    // A target that is set but inactive means no quarry at all; the chase does not pass to the
    // player.
    if (target) return target->activeInHierarchy() ? target.get() : nullptr;
    if (Vehicle* driven = VehicleKit::Of(world()).driven()) return &driven->gameObject();
    GameObject* player = world().GetSystem<ShooterHooks>().Player();
    return player && player->activeInHierarchy() ? player : nullptr;
}

vec3 PursuitDriver::QuarryVelocity(GameObject& quarry) {
    const vec3 position = quarry.transform().position();
    vec3 velocity(0);
    if (Rigidbody* body = quarry.GetComponent<Rigidbody>(); body && !body->isKinematic) velocity = body->velocity();
    else if (last_.get() == &quarry) velocity = (position - lastPosition_) / Time::fixedDeltaTime();
    last_ = &quarry;
    lastPosition_ = position;
    return Flat(velocity);
}

void PursuitDriver::FixedUpdate() {
    Vehicle* vehicle = TakeTheWheel();
    if (!vehicle) return;
    GameObject* quarry = Quarry();
    if (!quarry) {
        Hold(*vehicle);
        return;
    }
    const vec3 at = quarry->transform().position();
    const vec3 velocity = QuarryVelocity(*quarry);
    const float distance = glm::length(Flat(at - transform().position()));
    const bool onFoot = !quarry->GetComponent<Vehicle>();
    if (onFoot) {
        if (distance <= stopDistance && !backingUp()) {
            Hold(*vehicle);
            return;
        }
        DriveTo(*vehicle, at, std::min(maxSpeed, ApproachSpeed(distance - stopDistance, 0)));
        return;
    }
    // The floor keeps the division below positive when the quarry pulls away. At 24 m/s behind one
    // doing 20 the closing speed is 5, so 30 metres would take 6 seconds, cut to a leadTime of
    // 1.5: the aim is 30 metres ahead of it.
    const float closing = std::max(vehicle->speed() - glm::dot(velocity, transform().forward()), kSlowestClosing);
    const vec3 aim = at + velocity * std::clamp(distance / closing, 0.0f, leadTime);
    const float wanted = distance > ramDistance ? maxSpeed : std::min(maxSpeed, glm::length(velocity) + ramBoost);
    DriveTo(*vehicle, aim, wanted);
}

void PursuitDriver::OnCollisionEnter(const Collision& collision) {
    GameObject* quarry = Quarry();
    if (!quarry || !collision.gameObject || !DrivenVehicle()) return;
    const Vehicle* hit = collision.gameObject->GetComponentInParent<Vehicle>();
    // A quarry on foot has no Vehicle to match, so touching it is not counted as a ram.
    if (!hit || &hit->gameObject() != quarry) return;
    ++rams_;
    BackUp(backOffTime);
}

}  // namespace sr
