#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/geometry/Bounds.h"
#include "platform/physics/TransformStamp.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <utility>

class btCollisionObject;
class btCollisionShape;

namespace sr {

class ParentWatch;
class PhysicsWorld;
class Rigidbody;

// A shape that takes part in physics: collisions, trigger volumes, ray and
// overlap queries. Without a Rigidbody on the object or above it the collider
// is static; with one it belongs to that body (a compound of every collider
// below the body). The object's world scale scales the shape.
//
// Static colliders moved through their Transform (a PathMover, a script)
// follow it at the next physics step and still touch triggers on the way.
class Collider : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Collider";
    static void Reflect(TypeBuilder<Collider>& t);
    ~Collider() override;

    // A trigger volume reports what enters, stays and leaves, and stops nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // The body this collider belongs to or moves with; nullptr when static.
    Rigidbody* attachedRigidbody() const;
    // The world box around the shape as the physics world last placed it;
    // empty while the collider is not in the physics world (a collider
    // enabled this frame is placed by the next step or query).
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;

    // --- used by the physics module ---------------------------------------
    // The shape for the object's world `scale`, centred on the shape's own
    // origin; nullptr (with the reason logged) when the data cannot make one.
    virtual std::unique_ptr<btCollisionShape> BuildShape(vec3 scale) const = 0;
    // Where the shape's origin sits in the object's unscaled local frame.
    virtual vec3 ShapeOffset(vec3 /*scale*/) const { return vec3(0); }
    // False for shapes that must stay a separate collision object (meshes).
    virtual bool CanJoinCompound() const { return !isTrigger_; }
    // True for colliders that move themselves (a character controller): a
    // kinematic object from the start.
    virtual bool MovesItself() const { return false; }
    // Every value the shape is built from, so a change made by code is noticed.
    using Stamp = std::array<float, 8>;
    virtual Stamp ShapeStamp() const = 0;

protected:
    Collider();
    // Each setter of a value ShapeStamp reads calls this, so that a resting
    // collider is looked at again (GameObject::NoteChanged).
    void NoteShapeChanged() const;
    // Writes one of those values and says so.
    template <class V>
    void SetShapeValue(V& field, V value) {
        field = std::move(value);
        NoteShapeChanged();
    }
    // The separate Bullet object, for colliders that move themselves.
    btCollisionObject* collisionObject() const { return object_.get(); }

private:
    friend class PhysicsWorld;

    enum class Placement { None, Standalone, Compound };
    Placement placement_ = Placement::None;
    Rigidbody* attached_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // standalone only
    vec3 childPosition_{0};                      // compound only: pose in the body's frame
    quat childRotation_{1, 0, 0, 0};
    TransformStamp poseStamp_;  // the chain to the root (standalone) or to the body's object (compound)
    // The Transform clock when that chain was last found to match poseStamp_.
    std::uint64_t poseCheckedAt_ = 0;
    // Standalone only: the watch on the parents above it, the parent it was
    // taken for and the watch's version when poseStamp_ was last taken.
    ParentWatch* parentWatch_ = nullptr;
    const GameObject* watchedParent_ = nullptr;
    std::uint64_t watchVersion_ = 0;
    vec3 builtScale_{1};
    Stamp builtStamp_{};
    int builtLayer_ = 0;
    bool builtTrigger_ = false;
    bool isTrigger_ = false;
    int slot_ = -1;  // index in PhysicsWorld's list of placed colliders
    bool pending_ = false;
};

}  // namespace sr
