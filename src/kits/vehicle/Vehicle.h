#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/CollisionListener.h"

#include <memory>
#include <utility>
#include <vector>

class btRaycastVehicle;
struct btVehicleRaycaster;

namespace sr {

class AudioSource;
class Collider;
class GameObject;
class Rigidbody;

// Who has the vehicle.
enum class VehicleStatus {
    Player = 0,   // driven by the player's controls
    Traffic = 1,  // driven by a TrafficVehicle
    Empty = 2,    // parked, engine off, handbrake on
};

template <>
struct EnumNames<VehicleStatus> {
    static constexpr std::pair<std::string_view, VehicleStatus> values[] = {
        {"Player", VehicleStatus::Player}, {"Traffic", VehicleStatus::Traffic}, {"Empty", VehicleStatus::Empty}};
};

// A drivable car on its root object, beside the Rigidbody that carries the
// chassis colliders. Four raycast wheels (front left, front right, rear
// left, rear right) hang from points relative to the root's origin, which
// is also the body's centre of mass: templates keep the chassis colliders
// above the origin so the mass sits low, near the axles, and the car leans
// rather than rolls. A roll limit catches what the suspension lets through.
//
// Whoever drives (player controls or traffic) sets the controls each frame
// with SetControls; an Empty vehicle ignores them.
class Vehicle : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "Vehicle";
    static void Reflect(TypeBuilder<Vehicle>& t);
    Vehicle();
    ~Vehicle() override;

    VehicleStatus status = VehicleStatus::Empty;
    Ref<GameObject> doorPoint;   // where a driver stands after getting out
    Ref<Collider> doorVolume;    // the trigger tagged "HandleTrigger" a driver gets in from

    float motorForce = 2400;     // newtons per driven wheel at full throttle
    float brakeForce = 2500;     // newtons per wheel at full brake
    float handbrakeForce = 4000; // newtons on each rear wheel
    float rollingResistance = 150;  // newtons per wheel off the throttle (engine braking)
    float maxSpeed = 30;         // m/s, no engine force beyond
    float reverseSpeed = 8;      // m/s
    float maxSteerAngle = 32;    // degrees at a standstill
    float highSpeedSteerAngle = 10;  // degrees at maxSpeed
    float steerSpeed = 4;        // full-lock swings per second
    bool allWheelDrive = false;  // else the rear wheels drive

    float frontAxle = 1.3f;      // metres forward of the origin
    float rearAxle = -1.3f;
    float halfTrack = 0.8f;      // wheel distance from the centre line
    float wheelHeight = 0;       // suspension mount height over the origin
    float wheelRadius = 0.35f;
    float suspensionRestLength = 0.35f;
    float suspensionStiffness = 28;   // per unit mass, so it scales with the car
    float dampingCompression = 4.5f;  // per unit mass; 2 sqrt(stiffness) is critical
    float dampingRelaxation = 7;
    float frictionSlip = 2.2f;
    float rollInfluence = 0.05f;      // how much wheel grip tips the body
    float maxRollAngle = 30;          // degrees; roll beyond is pushed back
    std::vector<Ref<GameObject>> wheels;  // optional visuals, in wheel order

    Ref<AudioSource> engineSound;  // looped, pitched by revs
    Ref<AudioSource> skidSound;    // looped while a wheel slides
    int gears = 5;

    void SetControls(float throttle, float steer, float brake, bool handbrake);
    void SetStatus(VehicleStatus s) { status = s; }

    // Metres per second along the car's forward axis (negative reversing).
    float forwardSpeed() const;
    float speed() const;
    // 0 at the bottom of the current gear, 1 at its top.
    float revs() const { return revs_; }
    bool skidding() const { return skidding_; }
    int wheelsOnGround() const;
    // The last collision's closing speed, m/s.
    float lastImpactSpeed() const { return lastImpact_; }
    btRaycastVehicle* raycastVehicle() const { return vehicle_.get(); }
    Rigidbody* rigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    bool Build();
    void Teardown();
    void Drive();
    void LimitRoll();
    void UpdateSounds();

    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    Rigidbody* body_ = nullptr;
    float throttle_ = 0;
    float steerInput_ = 0;
    float brake_ = 0;
    bool handbrake_ = false;
    float steer_ = 0;
    float revs_ = 0;
    bool skidding_ = false;
    float lastImpact_ = 0;
};

}  // namespace sr
