#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/System.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class btCollisionDispatcher;
struct btDbvtBroadphase;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace sr {

class Collider;
class ContactTracker;
class GameObject;
class ParentWatch;
class Rigidbody;
class World;

// One Bullet world per game world, made on first use by any physics
// component. Each fixed step (after every FixedUpdate) it takes up what the
// Transforms did (static and kinematic objects moved by code, teleports),
// steps Bullet once by exactly the fixed delta time, writes the dynamic
// bodies back to their Transforms, then hands out trigger and collision
// calls (see CollisionListener).
//
// Components come and go through Enable/Disable; the Bullet side is brought
// up to date lazily (Flush) before each step and each query, so a collider
// enabled this frame is already seen by a query made right after.
class PhysicsWorld : public System {
public:
    static constexpr float kDefaultGravity = -9.81f;

    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void FixedStep(World&) override;

    btDiscreteDynamicsWorld& dynamics() { return *dynamics_; }
    World& world() const { return world_; }
    vec3 gravity() const { return gravity_; }
    void SetGravity(vec3 g);
    // Fixed steps taken so far.
    std::int64_t stepCount() const { return steps_; }
    // True inside Bullet's step, where nothing is added, removed or moved by hand.
    bool stepping() const { return stepping_; }

    // Places newly enabled components into Bullet and rebuilds changed bodies.
    void Flush();

    // --- used by the physics components -----------------------------------
    void Enable(Collider& c);
    // With `notify` false the pairs it was in end without exit calls.
    void Disable(Collider& c, bool notify = true);
    void Enable(Rigidbody& rb);
    void Disable(Rigidbody& rb);
    // What a Bullet object's user index says it stands for.
    static constexpr int kColliderObject = 1;   // user pointer: the Collider
    static constexpr int kRigidbodyObject = 2;  // user pointer: the Rigidbody
    // The collider behind a Bullet object (and compound child), or nullptr.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);
    // Moves a standalone collider's Bullet object to its Transform now.
    void SyncNow(Collider& c);
    ContactTracker& contacts() { return *contacts_; }

private:
    void Unplace(Collider& c);
    void PlaceStandalone(Collider& c, Rigidbody* rb);
    void PlaceInCompound(Collider& c, Rigidbody& rb);
    void Pend(Collider& c);
    void AddToPlaced(Collider& c);
    void RemoveFromPlaced(Collider& c);
    void RebuildCompound(Rigidbody& rb);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    // False when the collider must be placed again (its shape, layer or
    // trigger flag changed).
    bool SyncCollider(Collider& c);
    // Whether a standalone collider's object or a parent above it moved
    // since its pose was last taken; takes it again if so, and says in
    // `relinked` whether the chain now holds other objects.
    bool StandaloneMoved(Collider& c, bool& relinked);
    void Watch(Collider& c);
    void Unwatch(Collider& c);
    // A static collider at rest leaves the per-step pass until something on
    // its object or above it changes (GameObject::SetWatched).
    static bool CanRest(const Collider& c);
    void Rest(Collider& c);
    // Wakes the resting colliders on and below the objects that changed.
    void WakeChanged();
    void WakeBelow(GameObject& changed);
    void ApplyBodySettings(Rigidbody& rb);
    void SyncBody(Rigidbody& rb);
    void SyncBeforeStep();
    void WriteBack();
    void KeepStaticTreeBalanced();

    World& world_;
    vec3 gravity_{0, kDefaultGravity, 0};
    std::int64_t steps_ = 0;
    int balancedLeaves_ = 0;  // leaves in the broadphase's tree of unmoving objects when it was last rebuilt
    bool stepping_ = false;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<ContactTracker> contacts_;

    std::vector<ObjectId> pending_;      // colliders to (re)place
    std::vector<Collider*> placed_;      // colliders in Bullet, standalone or in a compound
    std::vector<std::uint8_t> awake_;    // per placed collider: looked at by each step's pass
    std::vector<ObjectId> changedObjects_;
    std::vector<std::size_t> awakeSlots_;
    std::vector<Rigidbody*> bodies_;     // enabled rigidbodies
    // One watch per parent object of standalone colliders, and the number
    // of the current look (grows before each pass over the colliders and
    // before each collider is synced on its own).
    std::unordered_map<const GameObject*, std::unique_ptr<ParentWatch>> parentWatches_;
    std::uint64_t look_ = 0;
};

}  // namespace sr
