/*
 * SetMove, SetAim and Jump only store wishes; Update() turns them into motion. With drivesPosition
 * on, it moves the controller and takes `speed_` from where the body ended up; with it off,
 * Follow() measures how far the body was carried since the last frame. Both ways then turn a
 * living body and call Animate(), which poses the rig from `speed_`, the aim and the flinch and
 * fall timers. Listeners added in Start() report hits and death, and OnDestroy() takes them back.
 */
#include "kits/shooter/CharacterMotor.h"

#include "kits/shooter/CharacterHealth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

constexpr float kFlinchSeconds = 0.25f;
constexpr float kFallSeconds = 0.6f;
constexpr float kStridePerMetre = 2.2f;  // radians of walk cycle per metre walked
constexpr float kLegSwing = 35;          // degrees at full run
constexpr float kArmSwing = 30;
// Pressed to the ground while standing, so walking down a slope or a step
// keeps the feet on it instead of flying off the edge for a frame.
constexpr float kGroundStick = -2;

// Degrees from +z toward +x: (0, 0, 1) gives 0 and (1, 0, 0) gives 90.
float YawOf(vec3 direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

// Replaces the part's whole local rotation, so a yaw or roll set on it elsewhere is lost; an unset
// part is skipped.
void Pitch(const Ref<GameObject>& part, float degrees) {
    if (GameObject* o = part.get()) o->transform().SetLocalRotation(EulerToQuat(vec3(degrees, 0, 0)));
}

vec3 Flat(vec3 v) { return vec3(v.x, 0, v.z); }

}  // namespace

void CharacterMotor::Reflect(TypeBuilder<CharacterMotor>& t) {
    t.field("walkSpeed", &CharacterMotor::walkSpeed)
        .field("runSpeed", &CharacterMotor::runSpeed)
        .field("aimSpeed", &CharacterMotor::aimSpeed)
        .field("turnSpeed", &CharacterMotor::turnSpeed)
        .field("jumpSpeed", &CharacterMotor::jumpSpeed)
        .field("drivesPosition", &CharacterMotor::drivesPosition)
        .field("body", &CharacterMotor::body)
        .field("torso", &CharacterMotor::torso)
        .field("leftLeg", &CharacterMotor::leftLeg)
        .field("rightLeg", &CharacterMotor::rightLeg)
        .field("leftArm", &CharacterMotor::leftArm)
        .field("rightArm", &CharacterMotor::rightArm)
        .state("aiming", &CharacterMotor::aiming_)
        .state("grounded", &CharacterMotor::grounded_)
        .state("speed", &CharacterMotor::speed_)
        .method("Jump", &CharacterMotor::Jump);
}

void CharacterMotor::Awake() {
    controller_ = GetComponent<CharacterController>();
    if (!controller_ && drivesPosition) Log::Warn("CharacterMotor on '{}' has no CharacterController to walk with", name());
}

void CharacterMotor::Start() {
    CharacterHealth* health = GetComponent<CharacterHealth>();
    if (!health) return;
    health_ = health;
    deathListener_ = health->AddDeathListener([this](CharacterHealth&) {
        dead_ = true;
        move_ = vec3(0);
        aiming_ = false;
    });
    hitListener_ = health->AddHitListener([this](CharacterHealth&, const HitRecord&) { flinch_ = kFlinchSeconds; });
}

// The listeners capture `this`, so they must not stay registered once the motor is gone.
void CharacterMotor::OnDestroy() {
    if (CharacterHealth* health = health_.get()) {
        health->RemoveDeathListener(deathListener_);
        health->RemoveHitListener(hitListener_);
    }
}

void CharacterMotor::SetMove(vec3 direction, bool run) {
    direction = Flat(direction);
    const float length = glm::length(direction);
    // Only lengths above 1 are scaled down: (3, 0, 4) becomes (0.6, 0, 0.8), while a length of 0.5
    // stays and walks at half speed. A direction that is not finite stops the walk.
    move_ = std::isfinite(length) && length > 1 ? direction / length : (std::isfinite(length) ? direction : vec3(0));
    run_ = run;
}

void CharacterMotor::SetAim(bool aiming, vec3 direction) {
    aiming_ = aiming && !dead_;
    // A direction with no ground part keeps the previous aim, as normalizing a zero vector would
    // give NaN.
    if (glm::length(Flat(direction)) > 1e-4f) aimDirection_ = glm::normalize(Flat(direction));
}

void CharacterMotor::Jump() { jumpRequested_ = true; }

void CharacterMotor::Turn(vec3 toward, float dt) {
    if (glm::length(toward) < 1e-4f) return;
    Transform& t = transform();
    const float current = YawOf(t.forward());
    const float wanted = YawOf(toward);
    // Takes the short way round: from 170 to -170 the difference is -340, which becomes +20.
    const float delta = std::remainder(wanted - current, 360.0f);
    const float step = std::clamp(delta, -turnSpeed * dt, turnSpeed * dt);
    t.SetRotation(EulerToQuat(vec3(0, current + step, 0)));
}

void CharacterMotor::Update() {
    const float dt = Time::deltaTime();
    // The speed further down is a distance divided by dt, so a paused frame must stop here.
    if (dt <= 0) return;
    if (!drivesPosition) {
        Follow(dt);
        return;
    }
    if (!controller_) return;
    if (dead_) move_ = vec3(0);
    const float topSpeed = aiming_ ? aimSpeed : (run_ ? runSpeed : walkSpeed);
    const vec3 planar = move_ * topSpeed;

    // The order matters: a jump must win over the ground stick, and a body still rising while
    // grounded falls through to gravity instead of being pulled down at once.
    if (grounded_ && jumpRequested_ && !dead_) verticalSpeed_ = jumpSpeed;
    else if (grounded_ && verticalSpeed_ <= 0) verticalSpeed_ = kGroundStick;
    else verticalSpeed_ += Physics::gravity().y * dt;
    // Cleared even when no jump happened, so a press in mid-air is not saved up for the landing.
    jumpRequested_ = false;

    const vec3 before = transform().position();
    controller_->Move((planar + vec3(0, verticalSpeed_, 0)) * dt);
    grounded_ = controller_->isGrounded();
    if (grounded_ && verticalSpeed_ < kGroundStick) verticalSpeed_ = kGroundStick;
    // Measured from the real displacement, so a character pushing against a wall does not stride
    // at full speed.
    speed_ = glm::length(Flat(transform().position() - before)) / dt;

    if (!dead_) Turn(aiming_ ? aimDirection_ : move_, dt);
    Animate(dt);
}

void CharacterMotor::Follow(float dt) {
    const vec3 now = transform().position();
    // The first frame has no earlier position to compare with and counts as standing still.
    speed_ = hasLastPosition_ ? glm::length(Flat(now - lastPosition_)) / dt : 0;
    lastPosition_ = now;
    hasLastPosition_ = true;
    grounded_ = true;
    if (dead_) move_ = vec3(0);
    else Turn(aiming_ ? aimDirection_ : move_, dt);
    Animate(dt);
}

void CharacterMotor::Animate(float dt) {
    // Walking at 2.5 with a runSpeed of 5.5 gives about 0.45, a leg swing of some 16 degrees. The
    // floor of 0.1 avoids dividing by zero.
    const float share = std::clamp(speed_ / std::max(runSpeed, 0.1f), 0.0f, 1.0f);
    // The phase advances with distance, not time, so steps keep pace with the ground: one full
    // cycle takes about 2.9 metres.
    stridePhase_ = std::fmod(stridePhase_ + speed_ * dt * kStridePerMetre, 6.2831853f);
    const float swing = std::sin(stridePhase_) * (grounded_ ? share : 0.3f);
    Pitch(leftLeg, swing * kLegSwing);
    Pitch(rightLeg, -swing * kLegSwing);
    if (aiming_) {
        // Both arms forward, the gun held out along the aim.
        Pitch(rightArm, -90);
        Pitch(leftArm, -75);
    } else {
        Pitch(leftArm, -swing * kArmSwing);
        Pitch(rightArm, swing * kArmSwing);
    }
    flinch_ = std::max(0.0f, flinch_ - dt);
    // Tilts by 12 degrees right after a hit and eases back to 0 as the timer runs out.
    Pitch(torso, -12 * flinch_ / kFlinchSeconds);
    if (dead_) {
        fall_ = std::min(1.0f, fall_ + dt / kFallSeconds);
        // Squaring makes the fall start slowly and speed up: halfway through its time the body has
        // tipped only 22.5 of the 90 degrees.
        Pitch(body, -90 * fall_ * fall_);
    }
}

}  // namespace sr
