/*
 * Drives a four-wheeled car through a Bullet raycast vehicle attached to the Rigidbody on the same
 * object. SetControls stores the inputs; each fixed step builds the Bullet side if needed, turns
 * the inputs into wheel forces and steering, and limits roll. Each frame then copies the wheel
 * poses to the visible wheels and updates the sounds from the revs and skid state left by the last
 * step. Disabling or destroying the component takes the Bullet side down, and a later fixed step
 * can build it again.
 */
#include "kits/vehicle/Vehicle.h"

#include "kits/vehicle/VehicleKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/VehicleRaycaster.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

constexpr int kWheelCount = 4;
constexpr float kSkidGrip = 0.6f;       // Bullet's skid info below this is a slide
constexpr float kSkidMinSpeed = 3;      // m/s; slower slides make no sound
constexpr float kRollPushBack = 4;      // per second, how hard excess roll is undone

// Wheels 0 and 1 are the front pair, 2 and 3 the rear pair; odd ones sit on the +X side. The
// wheels list has to follow this order.
bool IsRear(int wheel) { return wheel >= 2; }

}  // namespace

void Vehicle::Reflect(TypeBuilder<Vehicle>& t) {
    t.field("status", &Vehicle::status)
        .field("doorPoint", &Vehicle::doorPoint)
        .field("doorVolume", &Vehicle::doorVolume)
        .field("motorForce", &Vehicle::motorForce)
        .field("brakeForce", &Vehicle::brakeForce)
        .field("handbrakeForce", &Vehicle::handbrakeForce)
        .field("rollingResistance", &Vehicle::rollingResistance)
        .field("maxSpeed", &Vehicle::maxSpeed)
        .field("reverseSpeed", &Vehicle::reverseSpeed)
        .field("maxSteerAngle", &Vehicle::maxSteerAngle)
        .field("highSpeedSteerAngle", &Vehicle::highSpeedSteerAngle)
        .field("steerSpeed", &Vehicle::steerSpeed)
        .field("allWheelDrive", &Vehicle::allWheelDrive)
        .field("frontAxle", &Vehicle::frontAxle)
        .field("rearAxle", &Vehicle::rearAxle)
        .field("halfTrack", &Vehicle::halfTrack)
        .field("wheelHeight", &Vehicle::wheelHeight)
        .field("wheelRadius", &Vehicle::wheelRadius)
        .field("suspensionRestLength", &Vehicle::suspensionRestLength)
        .field("suspensionStiffness", &Vehicle::suspensionStiffness)
        .field("dampingCompression", &Vehicle::dampingCompression)
        .field("dampingRelaxation", &Vehicle::dampingRelaxation)
        .field("frictionSlip", &Vehicle::frictionSlip)
        .field("rollInfluence", &Vehicle::rollInfluence)
        .field("maxRollAngle", &Vehicle::maxRollAngle)
        .field("wheels", &Vehicle::wheels)
        .field("engineSound", &Vehicle::engineSound)
        .field("skidSound", &Vehicle::skidSound)
        .field("gears", &Vehicle::gears)
        .state("revs", &Vehicle::revs_)
        .state("skidding", &Vehicle::skidding_)
        .state("lastImpactSpeed", &Vehicle::lastImpact_);
}

Vehicle::Vehicle() = default;

Vehicle::~Vehicle() { Teardown(); }

Rigidbody* Vehicle::rigidbody() const { return GetComponent<Rigidbody>(); }

// The values stay in force until the next call. NaN and infinity become 0, because clamp would let
// NaN through into the physics.
void Vehicle::SetControls(float throttle, float steer, float brake, bool handbrake) {
    auto finite = [](float v, float lo, float hi) { return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f; };
    throttle_ = finite(throttle, -1, 1);
    steerInput_ = finite(steer, -1, 1);
    brake_ = finite(brake, 0, 1);
    handbrake_ = handbrake;
}

// Negative when rolling backward, which Drive relies on to tell braking from reversing.
float Vehicle::forwardSpeed() const {
    Rigidbody* rb = rigidbody();
    return rb ? glm::dot(rb->velocity(), transform().forward()) : 0.0f;
}

// Counts motion in any direction, including sideways sliding and falling.
float Vehicle::speed() const {
    Rigidbody* rb = rigidbody();
    return rb ? glm::length(rb->velocity()) : 0.0f;
}

int Vehicle::wheelsOnGround() const {
    if (!vehicle_) return 0;
    int n = 0;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) n += vehicle_->getWheelInfo(i).m_raycastInfo.m_isInContact;
    return n;
}

// The error is just logged: without a Rigidbody, Build keeps failing and the fixed step does
// nothing.
void Vehicle::OnEnable() {
    if (!rigidbody()) Log::Error("Vehicle on \"{}\" needs a Rigidbody on the same object", gameObject().Path());
}

void Vehicle::OnDisable() {
    Teardown();
    // The sounds are stopped here because they are otherwise controlled from Update, which doesn't
    // run on a disabled component.
    if (engineSound) engineSound->Stop();
    if (skidSound) skidSound->Stop();
}

// Returns false until the Rigidbody is active and has its Bullet body, so callers can retry each
// step. Suspension, friction and wheel placement are read here once; changing those fields later
// has no effect until the next build.
bool Vehicle::Build() {
    Rigidbody* rb = rigidbody();
    if (!rb || !rb->isActiveAndEnabled() || !rb->body()) return false;
    if (vehicle_ && body_ == rb) return true;
    // Reached with a vehicle still present when the Rigidbody is a different one, so the old
    // action must go first.
    Teardown();
    PhysicsWorld& physics = world().GetSystem<PhysicsWorld>();
    btRigidBody& chassis = *rb->body();
    raycaster_ = std::make_unique<VehicleRaycaster>(physics, chassis);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = suspensionStiffness;
    tuning.m_suspensionCompression = dampingCompression;
    tuning.m_suspensionDamping = dampingRelaxation;
    tuning.m_frictionSlip = frictionSlip;
    // Bullet's default cap (6000 N) is what lets a heavy car sink into the
    // road: each wheel may carry three times its share of the weight.
    tuning.m_maxSuspensionForce = std::max(rb->mass, 1.0f) * 9.81f * 3.0f / kWheelCount;
    // Bullet wants centimetres here, so a rest length of 0.3 m allows 30 cm of travel.
    tuning.m_maxSuspensionTravelCm = suspensionRestLength * 100.0f;
    vehicle_ = std::make_unique<RaycastVehicle>(tuning, &chassis, raycaster_.get());
    // Axis indices for right, up and forward: X, Y and Z.
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (int i = 0; i < kWheelCount; ++i) {
        btVector3 at(i % 2 ? halfTrack : -halfTrack, wheelHeight, IsRear(i) ? rearAxle : frontAxle);
        // The suspension ray points down and the axle along -X; the last argument marks the front
        // wheels.
        btWheelInfo& w = vehicle_->addWheel(at, btVector3(0, -1, 0), btVector3(-1, 0, 0), suspensionRestLength,
                                            wheelRadius, tuning, !IsRear(i));
        w.m_rollInfluence = rollInfluence;
        // For a 1200 kg car the cap is 1200 * 9.81 * 3 / 4, or 8829 N per wheel.
        w.m_maxSuspensionForce = tuning.m_maxSuspensionForce;
    }
    // The dynamics world keeps a plain pointer without owning it, so the action has to be removed
    // before the vehicle is freed.
    physics.dynamics().addAction(vehicle_.get());
    body_ = rb;
    return true;
}

// The order matters: first out of the dynamics world, then the vehicle, then the raycaster the
// vehicle points to. Calling it with nothing built is harmless, and a component no longer attached
// skips the world lookup.
void Vehicle::Teardown() {
    if (vehicle_) {
        if (PhysicsWorld* physics = attached() ? world().FindSystem<PhysicsWorld>() : nullptr)
            physics->dynamics().removeAction(vehicle_.get());
    }
    vehicle_.reset();
    raycaster_.reset();
    body_ = nullptr;
}

// Drive and LimitRoll use vehicle_ and body_ without checks, so they may run only after Build has
// succeeded.
void Vehicle::FixedUpdate() {
    if (!Build()) return;
    // A driven car must never fall asleep at a standstill (the body would
    // ignore the throttle); a parked one may, until something hits it.
    btRigidBody& chassis = *body_->body();
    bool parked = status == VehicleStatus::Empty;
    if (!parked && chassis.getActivationState() != DISABLE_DEACTIVATION)
        chassis.forceActivationState(DISABLE_DEACTIVATION);
    // Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION, so the state has to be
    // forced for a parked car to be able to sleep.
    if (parked && chassis.getActivationState() == DISABLE_DEACTIVATION) chassis.forceActivationState(ACTIVE_TAG);
    Drive();
    LimitRoll();
}

void Vehicle::Drive() {
    float dt = Time::fixedDeltaTime();
    // A parked car ignores the stored inputs and holds its handbrake, whatever its last driver
    // left set.
    bool parked = status == VehicleStatus::Empty;
    float throttle = parked ? 0 : throttle_;
    float brake = parked ? 0 : brake_;
    bool handbrake = parked || handbrake_;
    float steerTarget = parked ? 0 : steerInput_;

    float step = steerSpeed * dt;
    // Moves toward the target by at most one step without overshooting. At a steerSpeed of 2 and
    // steps of 0.02 s that is 0.04 per step, so full lock from the centre takes half a second.
    steer_ += std::clamp(steerTarget - steer_, -step, step);
    float forward = forwardSpeed();
    float speedShare = std::clamp(std::abs(forward) / std::max(maxSpeed, 0.1f), 0.0f, 1.0f);
    // The lock shrinks with speed: between 35 and 10 degrees, half of maxSpeed gives 22.5.
    float lock = glm::mix(maxSteerAngle, highSpeedSteerAngle, speedShare);
    float angle = glm::radians(lock * steer_);

    // Pressing back while rolling forward brakes; at a standstill it reverses.
    float engine = 0;
    if (throttle > 0 && forward < maxSpeed) engine = throttle * motorForce;
    // At 3 m/s forward, a throttle of -1 becomes full brake with no engine force. At 0.5 m/s or
    // less it pushes backward with half the motor force until reverseSpeed is reached.
    if (throttle < 0) {
        if (forward > 0.5f) brake = std::max(brake, -throttle);
        else if (-forward < reverseSpeed) engine = throttle * motorForce * 0.5f;
    }
    for (int i = 0; i < kWheelCount; ++i) {
        bool driven = allWheelDrive || IsRear(i);
        vehicle_->applyEngineForce(driven ? engine : 0, i);
        // Rolling resistance applies just while the engine gives no force, so a coasting car slows
        // down.
        float b = engine == 0 ? std::max(brake * brakeForce, rollingResistance) : brake * brakeForce;
        // The stronger of the two brakes wins; they aren't added up.
        if (handbrake && IsRear(i)) b = std::max(b, handbrakeForce);
        // Bullet takes the brake as an impulse for the step, hence the force times dt.
        vehicle_->setBrake(b * dt, i);
        vehicle_->setSteeringValue(IsRear(i) ? 0 : angle, i);
    }

    float gearSpan = std::max(maxSpeed, 0.1f) / std::max(gears, 1);
    float inGear = std::abs(forward) / gearSpan;
    // The fraction within the current gear: with 40 m/s over 4 gears, 25 m/s is 2.5 gears and
    // gives 0.5. At top speed and beyond it stays at 1, where the fraction would drop back to 0.
    revs_ = inGear >= gears ? 1.0f : inGear - std::floor(inGear);
    skidding_ = false;
    if (speed() > kSkidMinSpeed)
        for (int i = 0; i < kWheelCount; ++i) {
            const btWheelInfo& w = vehicle_->getWheelInfo(i);
            // Bullet's skid info is 1 at full grip and falls as the tyre slides. A wheel in the
            // air doesn't count, while a rear wheel held by the handbrake counts whatever its
            // grip.
            if (w.m_raycastInfo.m_isInContact && (w.m_skidInfo < kSkidGrip || (handbrake && IsRear(i))))
                skidding_ = true;
        }
}

void Vehicle::LimitRoll() {
    btRigidBody& chassis = *body_->body();
    vec3 up = transform().up();
    vec3 fwd = transform().forward();
    vec3 right = transform().right();
    // The right axis dips as the right side goes down: a y of -0.5 is a roll of 30 degrees. The
    // clamp keeps rounding errors from making asin return NaN.
    float roll = glm::degrees(std::asin(std::clamp(-right.y, -1.0f, 1.0f)));
    // A car tipped past its side is left alone, since the asin can't tell its roll from that of an
    // upright one.
    if (up.y <= 0 || std::abs(roll) <= maxRollAngle) return;
    // Take away the spin that rolls further and turn back a little each step.
    btVector3 w = chassis.getAngularVelocity();
    btVector3 axis(fwd.x, fwd.y, fwd.z);
    float along = w.dot(axis);
    // Ten degrees too far is 0.175 rad, which asks for a return spin of about 0.7 rad/s.
    float excess = glm::radians(std::abs(roll) - maxRollAngle);
    float sign = roll > 0 ? 1.0f : -1.0f;
    // A positive roll (right side down) is a turn about -forward, so it is
    // undone by spinning about +forward at least this fast.
    float wanted = sign * excess * kRollPushBack;
    // Multiplying by sign lets one comparison serve both sides; a car already turning back faster
    // keeps its spin.
    if (along * sign < wanted * sign) along = wanted;
    // Replaces just the part of the spin about the forward axis, so pitch and yaw are untouched.
    chassis.setAngularVelocity(w - axis * w.dot(axis) + axis * along);
}

void Vehicle::Update() {
    if (vehicle_) {
        // The list may be shorter than four or have unset entries; those wheels still drive but
        // have no visible object.
        for (int i = 0; i < kWheelCount && i < static_cast<int>(wheels.size()); ++i) {
            GameObject* wheel = wheels[i].get();
            if (!wheel) continue;
            // The true asks for the interpolated chassis pose, so the wheels don't lag or jitter
            // against the body between fixed steps.
            vehicle_->updateWheelTransform(i, true);
            const btTransform& t = vehicle_->getWheelInfo(i).m_worldTransform;
            btQuaternion q = t.getRotation();
            wheel->transform().SetPosition(vec3(t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z()));
            // quat takes w first.
            wheel->transform().SetRotation(quat(q.w(), q.x(), q.y(), q.z()));
        }
    }
    UpdateSounds();
}

// Play and Stop are called on a change of state, since calling Play every frame would keep
// restarting the sound.
void Vehicle::UpdateSounds() {
    bool running = status != VehicleStatus::Empty && vehicle_;
    if (AudioSource* engine = engineSound.get()) {
        if (running && !engine->isPlaying()) engine->Play();
        if (!running && engine->isPlaying()) engine->Stop();
        // Pitch runs from 0.7 at the bottom of a gear to 1.6 at the top, so each gear change is
        // heard as a drop.
        engine->pitch = 0.7f + 0.9f * revs_;
    }
    if (AudioSource* skid = skidSound.get()) {
        bool slide = running && skidding_;
        if (slide && !skid->isPlaying()) skid->Play();
        if (!slide && skid->isPlaying()) skid->Stop();
    }
}

void Vehicle::OnCollisionEnter(const Collision& collision) {
    // Stored before the callback runs, so a handler can already read this impact from the vehicle.
    // The callback may be unset.
    lastImpact_ = glm::length(collision.relativeVelocity);
    VehicleKit& kit = VehicleKit::Of(world());
    if (kit.collision) kit.collision(*this, collision);
}

}  // namespace sr
