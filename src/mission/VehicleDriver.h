#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sr {

class Vehicle;

// What the computer's drivers of mission vehicles share: they work the
// Vehicle's own controls (throttle, steering, brake) as a player would, so
// the car keeps its weight, grip and speed limits and can be rammed, blocked
// and shot. They drive only while the vehicle's status is Traffic (the
// computer has it). A driver held still against something while it wants
// to go backs up for a moment, turning its nose toward where it is heading,
// and tries again. A driver whose car is badly damaged gives up: once its
// CarHealth falls below `stopBelow` it pulls up and stays put (run off the
// road, it waits to be finished off).
class VehicleDriver : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "VehicleDriver";
    static void Reflect(TypeBuilder<VehicleDriver>& t);

    float fullLockAngle = 30;  // degrees off the heading that take full steering
    float braking = 4;         // m/s² the driver plans to brake with
    float stuckTime = 1.5f;    // seconds held nearly still before backing up
    float reverseTime = 1.2f;  // seconds of backing up
    float stopBelow = 0;       // CarHealth health under which it gives up; 0: never

    bool backingUp() const { return reverseLeft_ > 0; }

    void Start() override;

protected:
    // The vehicle while the computer drives it, else nullptr.
    Vehicle* DrivenVehicle() const;
    // The vehicle to drive this step: DrivenVehicle, unless the driver has
    // given up, when it holds the vehicle still and answers nullptr.
    Vehicle* TakeTheWheel();
    bool gaveUp() const;
    // One fixed step of driving toward `point` (world space) at about
    // `wantedSpeed` m/s; sharp turns slow it down.
    void DriveTo(Vehicle& vehicle, vec3 point, float wantedSpeed);
    // Brakes to a standstill and holds it there.
    static void Hold(Vehicle& vehicle);
    // Backs up for `seconds` from the next step on.
    void BackUp(float seconds) { reverseLeft_ = seconds; }
    // Fastest speed from which the driver can slow to `speedThere` over `distance` metres.
    float ApproachSpeed(float distance, float speedThere) const;
    // Degrees from the vehicle's heading to `point`, positive to its right.
    float AngleTo(vec3 point) const;

private:
    float stillFor_ = 0;
    float reverseLeft_ = 0;
};

}  // namespace sr
