/*
 * Turns a target point and a wanted speed into throttle, steering and brake for one fixed step. A
 * derived driver can get its vehicle from TakeTheWheel, choose a speed with ApproachSpeed and pass
 * both to DriveTo. DriveTo keeps two timers between steps: one measures how long the vehicle has
 * stood still against its will, and when that runs over, the other starts a spell of reversing.
 */
#include "mission/VehicleDriver.h"

#include "kits/vehicle/Vehicle.h"
#include "mission/CarHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

constexpr float kStill = 0.6f;         // m/s that count as standing still
constexpr float kSlowestTurn = 0.35f;  // share of the wanted speed kept in the sharpest turn
constexpr float kThrottleGain = 0.5f;  // throttle per m/s below the wanted speed
constexpr float kBrakeGain = 0.3f;     // brake per m/s above it

vec3 Flat(vec3 v) { return vec3(v.x, 0, v.z); }

}  // namespace

void VehicleDriver::Reflect(TypeBuilder<VehicleDriver>& t) {
    t.field("fullLockAngle", &VehicleDriver::fullLockAngle)
        .field("braking", &VehicleDriver::braking)
        .field("stuckTime", &VehicleDriver::stuckTime)
        .field("reverseTime", &VehicleDriver::reverseTime)
        .field("stopBelow", &VehicleDriver::stopBelow)
        .state("reverseLeft", &VehicleDriver::reverseLeft_);
}

void VehicleDriver::Start() {
    if (!GetComponent<Vehicle>())
        Log::Warn("'{}' {}: needs a Vehicle on the same object; it drives nothing", gameObject().Path(),
                  type() ? type()->name : "VehicleDriver");
}

Vehicle* VehicleDriver::DrivenVehicle() const {
    Vehicle* vehicle = GetComponent<Vehicle>();
    return vehicle && vehicle->status == VehicleStatus::Traffic ? vehicle : nullptr;
}

// The comparison is strict, so a `stopBelow` of 0 does not trigger at a health of exactly 0. A
// vehicle without CarHealth keeps driving.
bool VehicleDriver::gaveUp() const {
    const CarHealth* damage = GetComponent<CarHealth>();
    return damage && damage->health < stopBelow;
}

Vehicle* VehicleDriver::TakeTheWheel() {
    Vehicle* vehicle = DrivenVehicle();
    if (vehicle && gaveUp()) {
        Hold(*vehicle);
        return nullptr;
    }
    return vehicle;
}

float VehicleDriver::AngleTo(vec3 point) const {
    const vec3 to = Flat(point - transform().position());
    const vec3 forward = Flat(transform().forward());
    // Within a millimetre of the point on the ground plane, or with the nose straight up or down,
    // there is no direction to normalize. Zero then means straight ahead.
    if (glm::dot(to, to) < 1e-6f || glm::dot(forward, forward) < 1e-6f) return 0;
    const vec3 f = glm::normalize(forward);
    const vec3 d = glm::normalize(to);
    // The cross product's upward part gives the side and the dot product the front or back, so the
    // result covers -180 to 180. Facing +z with the point toward +x, they are 1 and 0, which gives
    // 90.
    return glm::degrees(std::atan2(glm::dot(glm::cross(f, d), vec3(0, 1, 0)), glm::dot(f, d)));
}

float VehicleDriver::ApproachSpeed(float distance, float speedThere) const {
    // Constant braking obeys v² = u² + 2ad: with braking 4, 7 m/s at the point and 10 metres to
    // go, the square root of 49 + 80 allows about 11.4 m/s. A negative distance counts as zero and
    // gives `speedThere`.
    return std::sqrt(speedThere * speedThere + 2 * std::max(braking, 0.1f) * std::max(distance, 0.0f));
}

void VehicleDriver::DriveTo(Vehicle& vehicle, vec3 point, float wantedSpeed) {
    const float dt = Time::fixedDeltaTime();
    // With a `fullLockAngle` of 30, 15 degrees off gives half steering, and 30 or more gives full
    // lock.
    const float angle = AngleTo(point);
    // Positive steering turns right, toward a point on the positive side.
    const float steer = std::clamp(angle / std::max(fullLockAngle, 1.0f), -1.0f, 1.0f);
    if (reverseLeft_ > 0) {
        reverseLeft_ -= dt;
        // Backing up, the tail swings the way the wheels point: steering
        // away from the point turns the nose toward it.
        vehicle.SetControls(-1, -steer, 0, false);
        return;
    }
    const float speed = vehicle.forwardSpeed();
    // At 45 degrees off, a wanted 16 m/s becomes 8. Beyond about 58 degrees the floor takes over
    // and keeps 5.6, so the vehicle still rolls enough to come round.
    const float wanted = wantedSpeed * std::clamp(1.0f - std::abs(angle) / 90.0f, kSlowestTurn, 1.0f);
    // Standing still counts only while real speed is wanted, so a driver told to stop is not taken
    // for stuck. One step of movement starts the count again.
    if (wanted > 1 && std::abs(speed) < kStill) stillFor_ += dt;
    else stillFor_ = 0;
    if (stillFor_ > stuckTime) {
        stillFor_ = 0;
        // This only sets the timer: the current step still drives forward, and reversing begins
        // with the next call.
        BackUp(reverseTime);
    }
    float throttle = 0;
    float brake = 0;
    // Only one pedal is worked at a time. Being 2 m/s too slow already gives full throttle, while
    // 1 m/s too fast gives 0.3 of the brake.
    if (wanted > speed) throttle = std::clamp((wanted - speed) * kThrottleGain, 0.0f, 1.0f);
    else brake = std::clamp((speed - wanted) * kBrakeGain, 0.0f, 1.0f);
    vehicle.SetControls(throttle, steer, brake, false);
}

void VehicleDriver::Hold(Vehicle& vehicle) { vehicle.SetControls(0, 0, 1, true); }

}  // namespace sr
