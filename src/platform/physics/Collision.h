#pragma once

#include "platform/core/Math.h"

namespace sr {

class Collider;
class GameObject;
class Rigidbody;

// What OnCollisionEnter learns about the body it ran into. The pointers are
// valid for the duration of the call.
struct Collision {
    Collider* collider = nullptr;      // the other side's collider that was touched
    Rigidbody* rigidbody = nullptr;    // the other side's body; nullptr when it is static
    GameObject* gameObject = nullptr;  // the other body's object (the collider's when static)
    // The other side's velocity minus this side's at the contact point, just
    // before the impact (m/s); its length is the closing speed.
    vec3 relativeVelocity{0};
    vec3 point{0};   // a contact point, world space
    vec3 normal{0};  // at `point`, pointing from the other side toward this one
};

}  // namespace sr
