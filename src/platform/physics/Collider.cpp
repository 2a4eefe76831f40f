/*
 * Keeps a collider in step with the physics world. Enabling and disabling pass it to PhysicsWorld,
 * which as a friend has access to the placement, shape and body fields read here. Setters only
 * note a change on the object and rebuild nothing themselves. Questions about body and bounds are
 * answered from the placement those fields record.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace sr {

void Collider::Reflect(TypeBuilder<Collider>& t) { t.property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger); }

void Collider::SetTrigger(bool trigger) {
    // Writing the same value again must not cause a resting collider to be looked at again.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    NoteShapeChanged();
}

Collider::Collider() = default;

Collider::~Collider() {
    // Normally OnDisable has taken it out already; this covers a collider
    // freed while still placed, without calls to half-destroyed objects.
    if (placement_ == Placement::None && !pending_) return;
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->Disable(*this, false);
}

void Collider::OnEnable() { world().GetSystem<PhysicsWorld>().Enable(*this); }

void Collider::OnDisable() {
    if (auto* physics = world().FindSystem<PhysicsWorld>()) physics->Disable(*this);
}

void Collider::NoteShapeChanged() const {
    if (attached()) gameObject().NoteChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (placement_ != Placement::None) return attached_;
    // Not placed yet (enabled this frame): the body it is about to join.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    // No active body up to the root: the collider is static.
    return nullptr;
}

Bounds Collider::bounds() const {
    btVector3 min, max;
    if (placement_ == Placement::Standalone) {
        shape_->getAabb(object_->getWorldTransform(), min, max);
    } else if (placement_ == Placement::Compound) {
        // Body pose times child pose: an unrotated body at (10, 0, 0) with a child at (0, 2, 0)
        // puts the shape's origin at (10, 2, 0).
        shape_->getAabb(attached_->body()->getWorldTransform() * ToBt(childPosition_, childRotation_), min, max);
    } else {
        return {};
    }
    return {ToVec3(min), ToVec3(max)};
}

}  // namespace sr
