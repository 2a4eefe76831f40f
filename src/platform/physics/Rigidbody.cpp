/*
 * Carries a component's settings, velocities and pushes over to its Bullet body. OnEnable and
 * OnDisable hand the component to PhysicsWorld, and ApplySettings writes the public fields into
 * the body in one go. Velocities go straight to and from Bullet once body_ exists; before that
 * they sit in the pending fields. Setters and pushes that reach the body also activate it, since
 * Bullet does not integrate a sleeping one. MovePosition and MoveRotation touch only the
 * Transform.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace sr {

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass, NumberRange::AtLeast(0))
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::useGravity)
        .field("drag", &Rigidbody::drag, NumberRange::AtLeast(0))
        .field("angularDrag", &Rigidbody::angularDrag, NumberRange::AtLeast(0))
        .field("freezeRotation", &Rigidbody::freezeRotation)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
        .method("WakeUp", &Rigidbody::WakeUp);
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (slot_ < 0) return;
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->Disable(*this);
}

void Rigidbody::OnEnable() { world().GetSystem<PhysicsWorld>().Enable(*this); }

void Rigidbody::OnDisable() {
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->Disable(*this);
}

// Needs body_ and compound_ to exist. The inertia comes from the compound's children as they are
// now, so changing them later leaves it stale until this runs again.
void Rigidbody::ApplySettings(const vec3& gravity) {
    btRigidBody& b = *body_;
    int flags = b.getCollisionFlags();
    if (isKinematic) {
        // A zero mass marks a Bullet body static; a kinematic one is not.
        b.setMassProps(0, btVector3(0, 0, 0));
        b.setCollisionFlags((flags | btCollisionObject::CF_KINEMATIC_OBJECT) & ~btCollisionObject::CF_STATIC_OBJECT);
        b.setLinearVelocity(btVector3(0, 0, 0));
        b.setAngularVelocity(btVector3(0, 0, 0));
        b.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        float m = mass;
        // Written this way round so that NaN is caught along with zero and negatives.
        if (!(m > 0)) {
            Log::Warn("Rigidbody on '{}': mass {} is not positive; using 0.001 kg", gameObject().Path(), mass);
            m = 1e-3f;
        }
        btVector3 inertia(0, 0, 0);
        // Inertia left at zero becomes zero inverse inertia in Bullet, so a frozen or shapeless
        // body does not turn.
        if (compound_->getNumChildShapes() > 0 && !freezeRotation) compound_->calculateLocalInertia(m, inertia);
        b.setMassProps(m, inertia);
        b.setAngularFactor(freezeRotation ? 0 : 1);
        // setMassProps changes only the local inverse inertia; the world one, which AddTorque
        // reads, has to be refreshed from it.
        b.updateInertiaTensor();
        // activate cannot leave DISABLE_DEACTIVATION, so a body that was kinematic must be forced
        // out of it or it would never sleep.
        if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    }
    int bodyFlags = b.getFlags();
    // The flag keeps Bullet's world from putting its own gravity on the body when it is added.
    b.setFlags(useGravity ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY : bodyFlags | BT_DISABLE_WORLD_GRAVITY);
    b.setGravity(useGravity && !isKinematic ? ToBt(gravity) : btVector3(0, 0, 0));
    // Bullet scales velocity by (1 - damping)^dt; this makes it e^(-drag dt).
    b.setDamping(1 - std::exp(-std::max(drag, 0.0f)), 1 - std::exp(-std::max(angularDrag, 0.0f)));
    // Records the fields as written, so a mass of 0 is kept as 0 and not as the 0.001 used in its
    // place.
    applied_ = Wanted();
}

vec3 Rigidbody::velocity() const { return body_ ? ToVec3(body_->getLinearVelocity()) : pendingVelocity_; }

void Rigidbody::SetVelocity(vec3 v) {
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    body_->setLinearVelocity(ToBt(v));
    body_->activate(true);
}

vec3 Rigidbody::angularVelocity() const { return body_ ? ToVec3(body_->getAngularVelocity()) : pendingAngular_; }

void Rigidbody::SetAngularVelocity(vec3 w) {
    if (!body_) {
        pendingAngular_ = w;
        return;
    }
    body_->setAngularVelocity(ToBt(w));
    body_->activate(true);
}

void Rigidbody::AddForce(vec3 force, ForceMode mode) {
    if (isKinematic) return;
    if (!body_) {
        // Pushed before its first enable (a sibling's OnEnable ran first):
        // kept for the body it is about to get.
        float m = mass > 0 ? mass : 1e-3f;
        // Impulses become velocity at the mass of this moment: 10 newton-seconds on 2 kg adds 5
        // m/s. A later SetVelocity before the body exists overwrites them, but leaves
        // pendingForce_ alone.
        switch (mode) {
            case ForceMode::Force: pendingForce_ += force; break;
            case ForceMode::Acceleration: pendingForce_ += force * m; break;
            case ForceMode::Impulse: pendingVelocity_ += force / m; break;
            case ForceMode::VelocityChange: pendingVelocity_ += force; break;
        }
        return;
    }
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body_->applyCentralForce(f); break;
        // Dividing by the inverse mass multiplies by the mass: 3 m/s² on 2 kg is 3 / 0.5 = 6 N.
        case ForceMode::Acceleration: body_->applyCentralForce(f / body_->getInvMass()); break;
        case ForceMode::Impulse: body_->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body_->setLinearVelocity(body_->getLinearVelocity() + f); break;
    }
    body_->activate(true);
}

void Rigidbody::AddTorque(vec3 torque, ForceMode mode) {
    // Unlike AddForce, a torque given before the body exists is dropped, not kept.
    if (!body_ || isKinematic || freezeRotation || compound_->getNumChildShapes() == 0) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body_->applyTorque(t); break;
        // Inverting the inverse tensor gives the world inertia, so shape and mass cancel out: with
        // 4 kg m² about the axis, 3 rad/s² takes a torque of 12.
        case ForceMode::Acceleration: body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::Impulse: body_->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body_->setAngularVelocity(body_->getAngularVelocity() + t); break;
    }
    body_->activate(true);
}

void Rigidbody::MovePosition(vec3 position) { transform().SetPosition(position); }
void Rigidbody::MoveRotation(quat rotation) { transform().SetRotation(rotation); }

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

}  // namespace sr
