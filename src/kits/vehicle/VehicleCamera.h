#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace sr {

class GameObject;

// Chases its target vehicle from behind and above, easing toward the spot
// so bumps and turns do not jerk the view. Switched with SetEnabled; a new
// target is taken at once (the camera jumps there on its next frame).
class VehicleCamera : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "VehicleCamera";
    static void Reflect(TypeBuilder<VehicleCamera>& t);

    Ref<GameObject> target;
    float distance = 7;       // metres behind the target
    float height = 2.8f;      // metres above it
    float lookHeight = 1;     // the point looked at, over the target's origin
    float followSpeed = 4;    // per second, how fast the camera closes the gap
    float turnSpeed = 3;      // per second, how fast it swings behind the car
    // Other camera behaviours on the rig (an on-foot camera) switched off
    // while this one is on, and back on when it goes off.
    std::vector<Ref<Behaviour>> replaces;

    void SetTarget(GameObject* vehicle);
    GameObject* Target() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Snap();
    bool snapped_ = false;
    float heading_ = 0;  // radians about y, the direction the camera looks from
};

}  // namespace sr
