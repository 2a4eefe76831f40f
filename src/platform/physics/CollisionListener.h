#pragma once

namespace sr {

class Collider;
struct Collision;

// Trigger and collision calls. A component receives them by inheriting this
// beside Behaviour (or Component):
//
//     class CashPickUp : public Behaviour, public CollisionListener {
//         void OnTriggerEnter(Collider& other) override { ... }
//     };
//
// They go to every active, enabled component of both objects involved, and
// also to the object carrying the Rigidbody when the collider sits on a
// child. They are made after the physics step inside the fixed step, never
// from inside Bullet, so a call may destroy or deactivate anything.
//
// - OnTriggerEnter once when a collider starts overlapping a trigger volume,
//   OnTriggerStay every fixed step while it stays, OnTriggerExit once when it
//   leaves, is disabled, deactivated or destroyed (then at that moment, while
//   `other` still exists). Two triggers do not report each other.
// - OnCollisionEnter once when two solid colliders start touching, at least
//   one of them on a dynamic body; again only after they have separated.
class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
};

}  // namespace sr
