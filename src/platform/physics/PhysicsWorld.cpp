#include "platform/physics/PhysicsWorld.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/ParentWatch.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace sr {

namespace {

// A trigger, a kinematic object or an awake dynamic body keeps a pair's
// narrow phase running; two sleeping or static sides do not.
bool KeepsPairAwake(const btCollisionObject* o) {
    if (!o->hasContactResponse() || o->isKinematicObject()) return true;
    if (o->isStaticObject()) return false;
    return o->isActive();
}

class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // One side that keeps the pair awake is enough. Bullet's own per-object exclusions still
    // apply, asked from both sides.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!KeepsPairAwake(a) && !KeepsPairAwake(b)) return false;
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }
};

// The body behind either kind of object: the body itself, or the one a separate collider follows.
// Null for a collider with no body.
Rigidbody* BodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == PhysicsWorld::kRigidbodyObject) return static_cast<Rigidbody*>(o->getUserPointer());
    if (o->getUserIndex() == PhysicsWorld::kColliderObject)
        return static_cast<Collider*>(o->getUserPointer())->attachedRigidbody();
    return nullptr;
}

// Which Bullet objects may pair at all: triggers with anything solid that
// moves, solids when at least one is dynamic; never two parts of one body,
// two triggers or two unmoved statics.
class PairFilter : public btOverlapFilterCallback {
public:
    // Bullet asks this when two boxes begin to overlap, not on every step, so an object whose kind
    // changes may have to be added again for its pairs to be judged afresh.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        if (!a || !b) return false;
        bool triggerA = !a->hasContactResponse(), triggerB = !b->hasContactResponse();
        if (triggerA && triggerB) return false;
        if (a->isStaticObject() && b->isStaticObject()) return false;
        Rigidbody* bodyA = BodyOf(a);
        // A mesh or trigger that follows a body is its own Bullet object and overlaps the body's
        // compound; comparing bodies keeps the two apart.
        if (bodyA && bodyA == BodyOf(b)) return false;
        if (triggerA || triggerB) return true;
        return !a->isStaticOrKinematicObject() || !b->isStaticOrKinematicObject();
    }
};

// The low five bits of the layer choose the bit: layer 3 gives 8.
int LayerBit(int layer) { return int(1u << (unsigned(layer) & 31u)); }

// The body a collider belongs to: the first enabled Rigidbody on its
// object or above.
Rigidbody* NearestBody(const Collider& c) {
    // The search starts at the collider's own object, so a body there wins over one on a parent.
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->body() && rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

// Asks for every cache line of an object about to be read.
void PrefetchObject(const void* object, std::size_t size) {
    constexpr std::size_t kLine = 64;
    const char* bytes = static_cast<const char*>(object);
    for (std::size_t at = 0; at < size; at += kLine) __builtin_prefetch(bytes + at);
}

// The tolerance grows with the size, about 2e-5 for a scale of 2, so that rounding in the matrix
// split does not force a rebuild. The small constant covers a scale of zero.
bool SameScale(vec3 a, vec3 b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), vec3(1e-5f) * glm::abs(b) + 1e-7f)); }

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    // Bullet's default pools hold 4,096 contact manifolds and 4,096 pair
    // algorithms, written through at creation: 4.2 MB resident, where a
    // played city keeps a few hundred of each. Past a pool's end Bullet takes
    // from the heap, so a bigger fight still gets all it needs.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 512;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher_ = std::make_unique<Dispatcher>(configuration_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    pairFilter_ = std::make_unique<PairFilter>();
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          configuration_.get());
    dynamics_->setGravity(ToBt(gravity_));
    // Static objects are moved by hand (SyncCollider) and their boxes updated
    // then; refreshing thousands of unmoved boxes every step would cost more
    // than the step itself.
    dynamics_->setForceUpdateAllAabbs(false);
    contacts_ = std::make_unique<ContactTracker>();
}

PhysicsWorld::~PhysicsWorld() {
    // Every component has normally left already (objects go before systems).
    while (!placed_.empty()) Unplace(*placed_.back());
    while (!bodies_.empty()) RemoveBody(*bodies_.back());
}

void PhysicsWorld::SetGravity(vec3 g) {
    gravity_ = g;
    dynamics_->setGravity(ToBt(g));
    // Runs after Bullet's own setter, which writes the world gravity into awake bodies, so that
    // each body's settings have the last word.
    for (Rigidbody* rb : bodies_) ApplyBodySettings(*rb);
}

// ------------------------------------------------------------ registration

void PhysicsWorld::Enable(Collider& c) { Pend(c); }

// The collider leaves Bullet first, so listeners told of the exit find it already gone. Without
// notify its pairs end silently. Clearing the flag makes Flush skip an id that is still queued.
void PhysicsWorld::Disable(Collider& c, bool notify) {
    c.pending_ = false;
    if (c.placement_ != Collider::Placement::None) Unplace(c);
    if (notify) contacts_->Forget(c);
    else contacts_->ForgetBody(c.id());
}

void PhysicsWorld::Enable(Rigidbody& rb) {
    // The Bullet body is made on the first enable and kept through later disables.
    if (!rb.body_) {
        rb.compound_ = std::make_unique<btCompoundShape>(true, 0);
        // The mass is held at 0.001 or more because Bullet treats a mass of zero as static. There
        // is no motion state; WriteBack moves the transforms instead.
        btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-3f), nullptr, rb.compound_.get());
        rb.body_ = std::make_unique<btRigidBody>(info);
        rb.body_->setUserPointer(&rb);
        rb.body_->setUserIndex(kRigidbodyObject);
        rb.body_->setLinearVelocity(ToBt(rb.pendingVelocity_));
        rb.body_->setAngularVelocity(ToBt(rb.pendingAngular_));
        rb.body_->applyCentralForce(ToBt(rb.pendingForce_));
        rb.pendingForce_ = vec3(0);
    }
    Pose pose = PoseOf(rb.transform().localToWorldMatrix());
    btTransform t = ToBt(pose.position, pose.rotation);
    rb.body_->setWorldTransform(t);
    rb.body_->setInterpolationWorldTransform(t);
    // Recording the pose just given to Bullet keeps SyncBody from taking it for a move made by
    // code.
    rb.writtenPosition_ = pose.position;
    rb.writtenRotation_ = pose.rotation;
    rb.applied_ = {};
    ApplyBodySettings(rb);
    AddBody(rb);
    rb.slot_ = int(bodies_.size());
    bodies_.push_back(&rb);

    // Colliders already enabled below it now belong to it.
    std::vector<GameObject*> stack{&rb.gameObject()};
    // Walks the whole subtree. Colliders that belong to a nested body are queued as well, but
    // Flush finds their placement unchanged and leaves them alone.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        for (Collider* c : o->GetComponents<Collider>())
            if (c->isActiveAndEnabled()) Pend(*c);
        for (std::size_t i = 0; i < o->childCount(); ++i) stack.push_back(&o->child(i));
    }
}

void PhysicsWorld::Disable(Rigidbody& rb) {
    // A negative slot means the body is not enabled, so a second call does nothing.
    if (rb.slot_ < 0) return;
    contacts_->ForgetBody(rb.id());
    rb.pendingVelocity_ = ToVec3(rb.body_->getLinearVelocity());
    rb.pendingAngular_ = ToVec3(rb.body_->getAngularVelocity());
    RemoveBody(rb);
    // Works on a copy, since Unplace removes entries from both lists.
    std::vector<Collider*> members = rb.parts_;
    members.insert(members.end(), rb.followers_.begin(), rb.followers_.end());
    for (Collider* c : members) {
        Unplace(*c);
        if (c->isActiveAndEnabled()) Pend(*c);  // static now, or part of a body further up
    }
    // The last body fills the gap and learns its new slot. The slot of rb is reset at the end
    // because rb may itself be the last one.
    bodies_[rb.slot_] = bodies_.back();
    bodies_[rb.slot_]->slot_ = rb.slot_;
    bodies_.pop_back();
    rb.slot_ = -1;
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    int group = 0;
    for (Collider* c : rb.parts_) group |= LayerBit(c->builtLayer_);
    if (group == 0) group = LayerBit(rb.gameObject().layer());
    dynamics_->addRigidBody(rb.body_.get(), group, -1);
    rb.inWorld_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (!rb.inWorld_) return;
    dynamics_->removeRigidBody(rb.body_.get());
    rb.inWorld_ = false;
}

// Queues the id rather than a pointer, so a collider destroyed before the next Flush is simply not
// found. The flag keeps it from being queued twice.
void PhysicsWorld::Pend(Collider& c) {
    if (c.pending_) return;
    c.pending_ = true;
    pending_.push_back(c.id());
}

// --------------------------------------------------------------- placement

void PhysicsWorld::Flush() {
    // Takes the queue in batches, so colliders queued while one batch is being placed are handled
    // by the next round.
    while (!pending_.empty()) {
        std::vector<ObjectId> batch = std::move(pending_);
        pending_.clear();
        for (ObjectId id : batch) {
            auto* c = static_cast<Collider*>(Object::Find(id));
            // The flag is cleared by Disable and by the first visit, so stale or repeated ids fall
            // out here.
            if (!c || !c->pending_) continue;
            c->pending_ = false;
            if (!c->isActiveAndEnabled()) continue;
            Rigidbody* rb = NearestBody(*c);
            auto want = rb && c->CanJoinCompound() ? Collider::Placement::Compound : Collider::Placement::Standalone;
            // Already where it belongs, so the shape and its contacts are kept.
            if (c->placement_ == want && c->attached_ == rb) continue;
            if (c->placement_ != Collider::Placement::None) Unplace(*c);
            if (want == Collider::Placement::Compound) PlaceInCompound(*c, *rb);
            else PlaceStandalone(*c, rb);
        }
    }
}

void PhysicsWorld::PlaceStandalone(Collider& c, Rigidbody* rb) {
    glm::mat4 m = c.transform().localToWorldMatrix();
    Pose pose = PoseOf(m);
    c.shape_ = c.BuildShape(pose.scale);
    if (!c.shape_) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(c.shape_.get());
    object->setUserPointer(&c);
    object->setUserIndex(kColliderObject);
    bool moving = rb || c.MovesItself();
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setWorldTransform(ToBt(pose.position, pose.rotation) * btTransform(btQuaternion::getIdentity(), ToBt(c.ShapeOffset(pose.scale))));
    c.builtLayer_ = c.gameObject().layer();
    dynamics_->addCollisionObject(object.get(), LayerBit(c.builtLayer_), -1);
    c.object_ = std::move(object);
    c.placement_ = Collider::Placement::Standalone;
    c.attached_ = rb;
    if (rb) rb->followers_.push_back(&c);
    c.poseStamp_.Update(c.gameObject());
    c.poseCheckedAt_ = Transform::latestChangeStamp();
    ++look_;
    Watch(c);
    c.builtScale_ = pose.scale;
    c.builtStamp_ = c.ShapeStamp();
    c.builtTrigger_ = c.isTrigger();
    AddToPlaced(c);
    if (CanRest(c)) Rest(c);
}

void PhysicsWorld::PlaceInCompound(Collider& c, Rigidbody& rb) {
    glm::mat4 world = c.transform().localToWorldMatrix();
    Pose pose = PoseOf(world);
    c.shape_ = c.BuildShape(pose.scale);
    if (!c.shape_) return;
    Pose body = PoseOf(rb.transform().localToWorldMatrix());
    quat inverse = glm::inverse(body.rotation);
    c.childRotation_ = glm::normalize(inverse * pose.rotation);
    c.childPosition_ = inverse * (pose.position - body.position) + c.childRotation_ * c.ShapeOffset(pose.scale);
    c.builtLayer_ = c.gameObject().layer();
    c.placement_ = Collider::Placement::Compound;
    c.attached_ = &rb;
    rb.parts_.push_back(&c);
    c.poseStamp_.Update(c.gameObject(), &rb.gameObject());
    c.poseCheckedAt_ = Transform::latestChangeStamp();
    c.builtScale_ = pose.scale;
    c.builtStamp_ = c.ShapeStamp();
    c.builtTrigger_ = c.isTrigger();
    AddToPlaced(c);
    RebuildCompound(rb);
}

void PhysicsWorld::Unplace(Collider& c) {
    if (c.placement_ == Collider::Placement::Standalone) {
        dynamics_->removeCollisionObject(c.object_.get());
        c.object_.reset();
        Unwatch(c);
        if (c.attached_) std::erase(c.attached_->followers_, &c);
    } else if (c.placement_ == Collider::Placement::Compound) {
        Rigidbody& rb = *c.attached_;
        std::erase(rb.parts_, &c);
        // The compound points at this shape: take it out before the shape goes.
        RebuildCompound(rb);
    }
    c.shape_.reset();
    c.placement_ = Collider::Placement::None;
    c.attached_ = nullptr;
    RemoveFromPlaced(c);
}

void PhysicsWorld::RebuildCompound(Rigidbody& rb) {
    btCompoundShape& compound = *rb.compound_;
    while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
    int group = 0;
    // Child i is parts_[i]: contacts and ray hits name the part by index.
    for (Collider* c : rb.parts_) {
        compound.addChildShape(ToBt(c->childPosition_, c->childRotation_), c->shape_.get());
        group |= LayerBit(c->builtLayer_);
    }
    compound.recalculateLocalAabb();
    rb.applied_ = {};
    ApplyBodySettings(rb);
    if (rb.inWorld_) {
        if (group == 0) group = LayerBit(rb.gameObject().layer());
        rb.body_->getBroadphaseHandle()->m_collisionFilterGroup = group;
        dynamics_->updateSingleAabb(rb.body_.get());
    }
}

void PhysicsWorld::AddToPlaced(Collider& c) {
    c.slot_ = int(placed_.size());
    placed_.push_back(&c);
    awake_.push_back(1);
}

void PhysicsWorld::RemoveFromPlaced(Collider& c) {
    if (c.slot_ < 0) return;
    placed_[c.slot_] = placed_.back();
    placed_[c.slot_]->slot_ = c.slot_;
    placed_.pop_back();
    awake_[c.slot_] = awake_.back();
    awake_.pop_back();
    c.slot_ = -1;
}

bool PhysicsWorld::CanRest(const Collider& c) {
    return c.placement_ == Collider::Placement::Standalone && !c.attached_ && c.object_->isStaticObject();
}

// Every object from the collider up to the root is watched, so a change to
// any of them (pose, parent, layer, the collider's shape) wakes it: the
// per-step comparison it leaves would have found nothing else.
void PhysicsWorld::Rest(Collider& c) {
    awake_[c.slot_] = 0;
    for (GameObject* o = &c.gameObject(); o && !o->watched(); o = o->parent()) o->SetWatched(true);
}

void PhysicsWorld::WakeChanged() {
    world_.TakeWatchedChanges(changedObjects_);
    for (ObjectId id : changedObjects_) {
        auto* o = static_cast<GameObject*>(Object::Find(id));
        if (!o) continue;
        o->NoteChangeTaken();
        if (o->watched()) WakeBelow(*o);
    }
}

// Every resting collider below a watched object has each object between
// them watched too, so unwatched branches are passed over. The watches
// taken down here are put back by the colliders that rest again.
void PhysicsWorld::WakeBelow(GameObject& changed) {
    std::vector<GameObject*> stack{&changed};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->SetWatched(false);
        for (const auto& component : o->components())
            if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->slot_ >= 0) awake_[c->slot_] = 1;
        for (std::size_t i = 0; i < o->childCount(); ++i)
            if (o->child(i).watched()) stack.push_back(&o->child(i));
    }
}

// A separate collider ignores the index. For a body, an index outside the parts falls back to the
// first part, and a body with no parts gives null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kRigidbodyObject) return nullptr;
    auto* rb = static_cast<Rigidbody*>(object->getUserPointer());
    if (childIndex >= 0 && childIndex < int(rb->parts_.size())) return rb->parts_[childIndex];
    return rb->parts_.empty() ? nullptr : rb->parts_.front();
}

// ----------------------------------------------------------------- stepping

void PhysicsWorld::ApplyBodySettings(Rigidbody& rb) {
    // A change between kinematic and dynamic takes the body out and puts it back, so Bullet adds
    // it under its new flags and asks PairFilter about its pairs again. Other settings are applied
    // in place.
    bool switching = rb.inWorld_ && rb.applied_.mass >= 0 && rb.applied_.isKinematic != rb.isKinematic;
    if (switching) RemoveBody(rb);
    rb.ApplySettings(gravity_);
    if (switching) AddBody(rb);
}

void PhysicsWorld::SyncBody(Rigidbody& rb) {
    if (rb.Wanted() != rb.applied_) ApplyBodySettings(rb);
    btRigidBody& body = *rb.body_;
    Pose pose = PoseOf(rb.transform().localToWorldMatrix());
    if (rb.isKinematic) {
        // Bullet derives the kinematic velocity from the previous pose.
        body.setWorldTransform(ToBt(pose.position, pose.rotation));
    } else {
        // Compares with the pose last written by the simulation, so only moves made by code count.
        // A shift of 0.001 passes the limit of 0.0001. The absolute value is needed because a
        // quaternion and its negative are the same rotation.
        bool moved = glm::length(pose.position - rb.writtenPosition_) > 1e-4f ||
                     1 - std::abs(glm::dot(pose.rotation, rb.writtenRotation_)) > 1e-6f;
        if (moved) {
            // A move by code is a teleport: the interpolation pose jumps along, and the body is
            // woken so that it reacts to its new surroundings.
            btTransform t = ToBt(pose.position, pose.rotation);
            body.setWorldTransform(t);
            body.setInterpolationWorldTransform(t);
            body.activate(true);
            rb.writtenPosition_ = pose.position;
            rb.writtenRotation_ = pose.rotation;
        }
    }
    float dt = world_.time().fixedDeltaTime;
    // Estimates the velocity the body will have when this step's impacts are solved. With gravity
    // at -10 and a step of 0.02, a body at rest gets -0.2. ContactTracker uses it, as the solver
    // overwrites the real one.
    btVector3 accel = body.getTotalForce() * body.getInvMass();
    if (!(body.getFlags() & BT_DISABLE_WORLD_GRAVITY)) accel += body.getGravity();
    rb.preStepVelocity_ = ToVec3(body.getLinearVelocity() + (rb.isKinematic ? btVector3(0, 0, 0) : accel * dt));
    rb.preStepAngular_ = ToVec3(body.getAngularVelocity());
}

bool PhysicsWorld::SyncCollider(Collider& c) {
    if (c.ShapeStamp() != c.builtStamp_ || c.isTrigger() != c.builtTrigger_ || c.gameObject().layer() != c.builtLayer_)
        return false;
    if (c.placement_ == Collider::Placement::Compound) {
        const Transform& body = c.attached_->transform();
        if (!c.transform().ChainChangedSince(c.poseCheckedAt_, &body)) return true;
        c.poseCheckedAt_ = Transform::latestChangeStamp();
        return !c.poseStamp_.Update(c.gameObject(), &body.gameObject());
    }
    bool relinked = false;
    if (!StandaloneMoved(c, relinked)) return true;
    // Moved under (or away from) a body by SetParent: it changes hands.
    // Bodies that come or go place their colliders again themselves, so
    // only another object on the chain can have done that.
    if (relinked && NearestBody(c) != c.attached_) return false;
    Pose pose = PoseOf(c.transform().localToWorldMatrix());
    if (!SameScale(pose.scale, c.builtScale_)) return false;
    btCollisionObject& object = *c.object_;
    object.setWorldTransform(ToBt(pose.position, pose.rotation) *
                             btTransform(btQuaternion::getIdentity(), ToBt(c.ShapeOffset(pose.scale))));
    if (object.isStaticObject()) {
        // A static collider that moves is kinematic from now on, so it
        // pairs with triggers and wakes what it pushes.
        object.setCollisionFlags((object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        object.forceActivationState(DISABLE_DEACTIVATION);
    }
    dynamics_->updateSingleAabb(&object);
    return true;
}

bool PhysicsWorld::StandaloneMoved(Collider& c, bool& relinked) {
    // Nothing written on the chain since it last matched the stamp: the
    // comparison below would find it unmoved, so it is not made.
    if (!c.transform().ChainChangedSince(c.poseCheckedAt_)) return false;
    c.poseCheckedAt_ = Transform::latestChangeStamp();
    const GameObject& o = c.gameObject();
    const GameObject* parent = o.parent();
    // Unmoved, as the whole chain's comparison would find, without it.
    if (parent == c.watchedParent_ && c.poseStamp_.SameLevel(o) &&
        (!parent || c.parentWatch_->Version(*parent, look_) == c.watchVersion_))
        return false;
    bool moved = c.poseStamp_.Update(o);
    relinked = c.poseStamp_.relinked();
    Watch(c);
    return moved;
}

// Called right after the collider's stamp was taken, so that the watch's
// version stands for the chain the stamp holds.
void PhysicsWorld::Watch(Collider& c) {
    const GameObject* parent = c.gameObject().parent();
    if (parent != c.watchedParent_) {
        Unwatch(c);
        if (!parent) return;
        std::unique_ptr<ParentWatch>& watch = parentWatches_[parent];
        if (!watch) watch = std::make_unique<ParentWatch>();
        ++watch->users;
        c.parentWatch_ = watch.get();
        c.watchedParent_ = parent;
    }
    if (parent) c.watchVersion_ = c.parentWatch_->Version(*parent, look_);
}

void PhysicsWorld::Unwatch(Collider& c) {
    if (!c.parentWatch_) return;
    if (--c.parentWatch_->users == 0) parentWatches_.erase(c.watchedParent_);
    c.parentWatch_ = nullptr;
    c.watchedParent_ = nullptr;
}

void PhysicsWorld::SyncNow(Collider& c) {
    ++look_;
    if (c.placement_ == Collider::Placement::Standalone && !SyncCollider(c)) {
        Unplace(c);
        Pend(c);
        Flush();
    }
}

void PhysicsWorld::SyncBeforeStep() {
    Flush();
    for (Rigidbody* rb : bodies_) SyncBody(*rb);
    WakeChanged();
    ++look_;
    awakeSlots_.clear();
    for (std::size_t i = 0; i < placed_.size(); ++i)
        if (awake_[i]) awakeSlots_.push_back(i);
    std::vector<Collider*> changed;
    // Most of this pass is waiting for memory: the moving colliders and
    // their objects, scattered, each read once a step. Asking for the ones a
    // few places ahead lets those reads overlap.
    constexpr std::size_t kColliderAhead = 8, kObjectAhead = 4;
    const std::size_t count = awakeSlots_.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (k + kColliderAhead < count) PrefetchObject(placed_[awakeSlots_[k + kColliderAhead]], sizeof(Collider));
        if (k + kObjectAhead < count)
            PrefetchObject(&placed_[awakeSlots_[k + kObjectAhead]]->gameObject(), sizeof(GameObject));
        Collider& c = *placed_[awakeSlots_[k]];
        if (!SyncCollider(c)) changed.push_back(&c);
        else if (CanRest(c)) Rest(c);
    }
    for (Collider* c : changed) {
        Unplace(*c);
        Pend(*c);
    }
    Flush();
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* rb : bodies_) {
        // Kinematic bodies take their pose from the transform, and sleeping ones have not moved.
        if (rb->isKinematic || !rb->body_->isActive()) continue;
        const btTransform& t = rb->body_->getWorldTransform();
        // Remembered so that the next SyncBody can tell this write from a move made by code.
        rb->writtenPosition_ = ToVec3(t.getOrigin());
        rb->writtenRotation_ = ToQuat(t.getRotation());
        rb->transform().SetPosition(rb->writtenPosition_);
        rb->transform().SetRotation(rb->writtenRotation_);
    }
}

// Bullet grows its tree of unmoving objects one greedy insertion at a
// time, and re-inserts a share of its leaves every step to tidy it. For a
// city of thousands of statics laid out on a grid that makes a tree whose
// boxes overlap badly: a short ray near the ground visited over a hundred
// nodes. Built top-down it visits about twenty, and the step's own re-inserts
// would spoil that again, so they are turned off and the tree is rebuilt
// whenever it has grown by a quarter since the last build (a scene load).
void PhysicsWorld::KeepStaticTreeBalanced() {
    constexpr int kSmallestRebuilt = 16;
    // Below this many leaves Bullet's top-down build switches to an exact
    // bottom-up one that costs the cube of the count.
    constexpr int kBottomUpLeaves = 8;
    broadphase_->m_fixedleft = 0;
    btDbvt& tree = broadphase_->m_sets[btDbvtBroadphase::FIXED_SET];
    balancedLeaves_ = std::min(balancedLeaves_, tree.m_leaves);
    if (tree.m_leaves < balancedLeaves_ + balancedLeaves_ / 4 + kSmallestRebuilt) return;
    tree.optimizeTopDown(kBottomUpLeaves);
    balancedLeaves_ = tree.m_leaves;
}

void PhysicsWorld::FixedStep(World&) {
    SyncBeforeStep();
    float dt = world_.time().fixedDeltaTime;
    // One Bullet step per fixed step, of exactly that length.
    stepping_ = true;
    dynamics_->stepSimulation(dt, 0, dt);
    stepping_ = false;
    ++steps_;
    KeepStaticTreeBalanced();
    WriteBack();
    contacts_->Collect(*dispatcher_);
    contacts_->Deliver();
}

}  // namespace sr
