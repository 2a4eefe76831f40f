#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace sr {

class Camera;
class CharacterMotor;

// Orbits behind a character over its right shoulder. Look input turns the
// orbit (unless a LookLock on the rig holds it), and zooming narrows the
// field of view of the Camera on the same object. Without a target it asks
// ShooterHooks::Player() for one when it starts.
//
// The lens never passes through a collider: a sphere of collisionRadius is
// swept from the pivot toward the wanted place, and anything solid in the
// way pulls the camera in front of it at once; when the way clears it eases
// back out (returnSpeed). The target's own colliders and every trigger are
// ignored. Thin obstacles (poles, trunks, people: no wider than
// thinObstacleSize on either horizontal axis) pull nothing in while they
// are at least thinClearance in front of the lens; one that comes nearer
// puts the lens past it when there is room, else in front of it, so a lamp
// post never fills the view and the lens never sits inside one (docs/shooter.md).
//
// Whenever it (re)starts following (its first frame, on being enabled
// again, a new target, or the target jumping more than kSnapJump in a
// frame, as after a scene change or a teleport) it places itself behind the
// target at the clear distance at once, with no easing; and if a wall right
// behind the target leaves less than kStartClearance of the distance, it
// swings round, 15 degrees at a time either way, to the nearest direction
// with the full distance clear.
class ThirdPersonCamera : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "ThirdPersonCamera";
    static void Reflect(TypeBuilder<ThirdPersonCamera>& t);

    Ref<CharacterMotor> target;
    float distance = 3.5f;         // metres behind the pivot
    float height = 1.6f;           // pivot above the character's feet
    float shoulder = 0.5f;         // metres to the right of the pivot
    float minPitch = -40;          // degrees, looking up
    float maxPitch = 70;           // degrees, looking down
    float lookSpeed = 3;           // degrees per unit of look input
    float collisionRadius = 0.2f;  // clearance kept from walls, metres
    std::uint32_t collisionMask = 0xffffffffu;
    float zoomSpeed = 8;           // how fast the view narrows, per second
    float returnSpeed = 4;         // how fast the camera eases back out after a pull-in, per second
    float thinObstacleSize = 0.8f; // metres: narrower colliders are thin obstacles
    float thinClearance = 1.0f;    // metres kept between a thin obstacle's far side and the lens

    static constexpr float kSnapJump = 5;          // metres the target may move in a frame and still be followed
    static constexpr float kStartClearance = 0.9f; // share of the distance that must be clear on a (re)start

    // Turns the orbit: x to the right, y up, in look units.
    void Look(vec2 delta);
    // Narrows the view to `fieldOfView` degrees while zoomed.
    void SetZoom(bool zoomed, float fieldOfView = 20);
    bool zoomed() const { return zoomed_; }
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // The view's forward axis on the ground, for walking relative to it.
    vec3 flatForward() const;
    // Where the crosshair points: the first thing the view's ray meets that
    // is not the target itself, within `range`; else the point at range.
    vec3 AimPoint(float range) const;

    // The lens's distance from the pivot, metres.
    float currentDistance() const { return current_; }

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    Camera* camera() const;
    struct Way;
    // What stands in the lens's way from `pivot` along `direction`, up to `length`.
    Way Survey(vec3 pivot, vec3 direction, float length) const;
    // How far the lens may go at this yaw (and the distance it wants there).
    float ClearDistanceAt(vec3 pivot, float yaw, float* length = nullptr) const;
    // Behind the target, or the nearest turn from there with the distance clear.
    void FaceBehind(const CharacterMotor& motor, vec3 pivot);

    float yaw_ = 0;
    float pitch_ = 10;
    bool zoomed_ = false;
    float zoomFieldOfView_ = 20;
    float baseFieldOfView_ = 0;  // the camera's own, remembered on start
    float current_ = 0;          // the lens's distance from the pivot
    bool snap_ = true;           // place at once on the next frame
    ObjectId followed_;          // the target of the last frame
    vec3 followedAt_{0};
};

}  // namespace sr
