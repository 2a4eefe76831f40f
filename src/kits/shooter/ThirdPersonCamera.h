#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>

namespace sr {

class Camera;
class CharacterMotor;

// Orbits behind a character over its right shoulder. Look input turns the
// orbit (unless a LookLock on the rig holds it), walls between the character
// and the camera pull the camera in, and zooming narrows the field of view
// of the Camera on the same object. Without a target it asks
// ShooterHooks::Player() for one when it starts.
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

    void Start() override;
    void LateUpdate() override;

private:
    Camera* camera() const;

    float yaw_ = 0;
    float pitch_ = 10;
    bool zoomed_ = false;
    float zoomFieldOfView_ = 20;
    float baseFieldOfView_ = 0;  // the camera's own, remembered on start
};

}  // namespace sr
