#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>
#include <vector>

class btCompoundShape;
class btRigidBody;

namespace sr {

class Collider;
class PhysicsWorld;

// How AddForce and AddTorque treat their argument.
enum class ForceMode {
    Force,           // newtons, spread over the next fixed step (mass matters)
    Acceleration,    // metres per second squared over the next fixed step (mass ignored)
    Impulse,         // newton-seconds, at once (mass matters)
    VelocityChange,  // metres per second, at once (mass ignored)
};

// Puts its object under the physics simulation. Every collider on the
// object and below it (down to another Rigidbody) makes one compound shape
// whose origin is the object's origin, which is also the centre of mass.
// A kinematic body follows its Transform and pushes dynamic bodies aside;
// a dynamic one moves its Transform after each physics step.
//
// Settings may be changed by code at any time; they apply at the next step.
class Rigidbody : public Component {
public:
    static constexpr std::string_view kTypeName = "Rigidbody";
    static void Reflect(TypeBuilder<Rigidbody>& t);
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;              // kilograms
    bool isKinematic = false;    // moved by its Transform, not by forces
    bool useGravity = true;
    float drag = 0;              // per second, slows the linear velocity
    float angularDrag = 0.05f;   // per second, slows the spin
    bool freezeRotation = false; // collisions and torques never turn it

    // Metres per second; a kinematic body's is derived from its motion.
    vec3 velocity() const;
    void SetVelocity(vec3 v);
    // Radians per second about each world axis.
    vec3 angularVelocity() const;
    void SetAngularVelocity(vec3 w);

    void AddForce(vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(vec3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body's object now; a kinematic body sweeps there in the next
    // step with the velocity that takes (pushing what it meets).
    void MovePosition(vec3 position);
    void MoveRotation(quat rotation);

    bool IsSleeping() const;
    void WakeUp();

    // The Bullet body, for kits that attach constraints or a raycast vehicle;
    // nullptr before the component is first enabled.
    btRigidBody* body() const { return body_.get(); }
    const std::vector<Collider*>& compoundColliders() const { return parts_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;

    struct Applied {
        float mass = -1;
        bool isKinematic = false;
        bool useGravity = true;
        float drag = -1;
        float angularDrag = -1;
        bool freezeRotation = false;
        bool operator==(const Applied&) const = default;
    };
    Applied Wanted() const { return {mass, isKinematic, useGravity, drag, angularDrag, freezeRotation}; }
    void ApplySettings(const vec3& gravity);

    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> parts_;      // compound children, in child order
    std::vector<Collider*> followers_;  // separate colliders (triggers, meshes) that move with the body
    Applied applied_;
    bool inWorld_ = false;
    int slot_ = -1;
    vec3 writtenPosition_{0};
    quat writtenRotation_{1, 0, 0, 0};
    vec3 preStepVelocity_{0};
    vec3 preStepAngular_{0};
    vec3 pendingVelocity_{0};
    vec3 pendingAngular_{0};
    vec3 pendingForce_{0};
};

}  // namespace sr
