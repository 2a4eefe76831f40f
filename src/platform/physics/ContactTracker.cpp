/*
 * Turns the contact manifolds of a finished step into enter, stay and exit calls. Collect matches
 * manifolds against the pairs remembered from earlier steps, queues calls and ends the pairs this
 * step did not confirm; Deliver then passes the queue to Send, which looks objects up by id again.
 * Forget and ForgetBody end pairs at once when something leaves. Pairs sit in a vector with an
 * index by key beside it, and an ended pair stays as a hole until the next Collect, so positions
 * hold while loops and callbacks run.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace sr {

namespace {

// The id collision pairs are kept under: the body for a compound, the
// collider itself for a separate object.
ObjectId OwnerId(const btCollisionObject& o) { return static_cast<Object*>(o.getUserPointer())->id(); }

// Null when the id finds no object, and also when the object found is not a T.
template <class T>
T* Live(ObjectId id) {
    return dynamic_cast<T*>(Object::Find(id));
}

}  // namespace

// Uses the velocities kept from before the step, since the solver has already changed the body's
// own by the time contacts are read. A body spinning at (0, 0, 2) moves a point 1 m along x from
// its origin at (0, 2, 0).
vec3 ContactTracker::PointVelocity(const btCollisionObject& o, vec3 point) {
    if (o.getUserIndex() == PhysicsWorld::kRigidbodyObject) {
        auto& rb = *static_cast<const Rigidbody*>(o.getUserPointer());
        vec3 arm = point - ToVec3(o.getWorldTransform().getOrigin());
        if (rb.isKinematic) return ToVec3(rb.body()->getVelocityInLocalPoint(ToBt(arm)));
        return rb.preStepVelocity_ + glm::cross(rb.preStepAngular_, arm);
    }
    // An object not marked as a body must carry a Collider in its user pointer. Other than a
    // character controller, such an object counts as standing still.
    if (auto* controller = dynamic_cast<const CharacterController*>(static_cast<const Collider*>(o.getUserPointer())))
        return controller->velocity();
    return vec3(0);
}

// Puts the smaller id first, by index and then by generation, so both orders in which Bullet may
// list two objects give the same key.
ContactTracker::Key ContactTracker::MakeKey(ObjectId x, ObjectId y) {
    bool swap = x.index > y.index || (x.index == y.index && x.generation > y.generation);
    return swap ? Key{y, x} : Key{x, y};
}

ContactTracker::Pair* ContactTracker::Find(const Key& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &pairs_[it->second];
}

// The key must not be in the index yet, so callers try Find first. The returned reference holds
// only until the next Insert, which may move the vector's storage.
ContactTracker::Pair& ContactTracker::Insert(const Key& key, bool trigger) {
    index_[key] = pairs_.size();
    Pair& p = pairs_.emplace_back();
    p.key = key;
    p.trigger = trigger;
    p.live = true;
    // A fresh serial tells this touch from an earlier one of the same two, so Deliver can drop
    // calls queued for a pair that has since ended.
    p.serial = nextSerial_++;
    p.seen = step_;
    Involve(key.a, 1);
    Involve(key.b, 1);
    return p;
}

// Leaves a hole rather than closing the gap, because callers are looping over pairs_ and index_
// stores positions. A second call on the same pair does nothing, which keeps the counts right.
void ContactTracker::Erase(Pair& pair) {
    if (!pair.live) return;
    pair.live = false;
    index_.erase(pair.key);
    Involve(pair.key.a, -1);
    Involve(pair.key.b, -1);
    ++holes_;
}

// Entries vanish at zero, so a lookup here tells Forget and ForgetBody at once whether a scan of
// the pairs is needed.
void ContactTracker::Involve(ObjectId id, int delta) {
    int& n = involvement_[id];
    n += delta;
    if (n <= 0) involvement_.erase(id);
}

// Slides live pairs down over the holes and repoints the index: from A, hole, C, the pair C moves
// to slot 1 and the size becomes 2. The write position never passes the read position, so no live
// pair is lost.
void ContactTracker::Compact() {
    if (holes_ == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        if (!pairs_[i].live) continue;
        pairs_[out] = pairs_[i];
        index_[pairs_[out].key] = out;
        ++out;
    }
    pairs_.resize(out);
    holes_ = 0;
}

void ContactTracker::Collect(btDispatcher& dispatcher) {
    Compact();
    ++step_;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        if (m.getNumContacts() == 0) continue;
        const btCollisionObject& a = *m.getBody0();
        const btCollisionObject& b = *m.getBody1();
        // A side without contact response makes this a trigger contact. It is judged point by
        // point, since one manifold of a compound can involve several colliders.
        if (!a.hasContactResponse() || !b.hasContactResponse()) {
            for (int j = 0; j < m.getNumContacts(); ++j) {
                const btManifoldPoint& p = m.getContactPoint(j);
                Collider* ca = PhysicsWorld::ColliderOf(&a, p.m_index0);
                Collider* cb = PhysicsWorld::ColliderOf(&b, p.m_index1);
                if (ca && cb) NoteTrigger(*ca, *cb, p.getDistance() < 0);
            }
            continue;
        }
        // A touching point is one that overlaps or that the solver pushed on;
        // a point merely within reach keeps a known pair alive.
        int touching = -1;
        for (int j = 0; j < m.getNumContacts() && touching < 0; ++j) {
            const btManifoldPoint& p = m.getContactPoint(j);
            if (p.getDistance() <= 0 || p.getAppliedImpulse() > 0) touching = j;
        }
        // Point 0 only keeps the reference valid; without a touching point, p is not used past the
        // check below.
        const btManifoldPoint& p = m.getContactPoint(touching < 0 ? 0 : touching);
        Key key = MakeKey(OwnerId(a), OwnerId(b));
        if (Pair* known = Find(key)) {
            known->seen = step_;
            continue;
        }
        if (touching < 0) continue;
        Collider* ca = PhysicsWorld::ColliderOf(&a, p.m_index0);
        Collider* cb = PhysicsWorld::ColliderOf(&b, p.m_index1);
        if (!ca || !cb) continue;
        Pair& pair = Insert(key, false);
        vec3 point = ToVec3(p.getPositionWorldOnB());
        vec3 normal = ToVec3(p.m_normalWorldOnB);  // from b toward a
        // Velocity of b less that of a, as side a sees it; side b gets it reversed. If a moves at
        // (10, 0, 0) into a resting b, a hears (-10, 0, 0) and b hears (10, 0, 0).
        vec3 relative = PointVelocity(b, point) - PointVelocity(a, point);
        queue_.push_back({Call::CollisionEnter, pair.serial, key, ca->id(), cb->id(), relative, point, normal});
        queue_.push_back({Call::CollisionEnter, pair.serial, key, cb->id(), ca->id(), -relative, point, -normal});
    }
    // Solid pairs end without a call, and ending them is what allows a new CollisionEnter at the
    // next touch.
    for (Pair& pair : pairs_) {
        if (!pair.live || pair.seen == step_) continue;
        if (pair.trigger) {
            ObjectId second = pair.first == pair.key.a ? pair.key.b : pair.key.a;
            queue_.push_back({Call::TriggerExit, pair.serial, pair.key, pair.first, second});
            queue_.push_back({Call::TriggerExit, pair.serial, pair.key, second, pair.first});
        }
        Erase(pair);
    }
}

// Starting a pair takes real overlap, while keeping it takes just a contact point, so a collider
// resting at the surface does not flicker between enter and exit. Several points may name the same
// two colliders in one step; the seen mark lets just one of them queue calls.
void ContactTracker::NoteTrigger(Collider& a, Collider& b, bool deep) {
    Collider& x = a.isTrigger() ? a : b;
    Collider& y = a.isTrigger() ? b : a;
    Key key = MakeKey(x.id(), y.id());
    if (Pair* known = Find(key)) {
        if (known->seen == step_) return;
        known->seen = step_;
        queue_.push_back({Call::TriggerStay, known->serial, key, x.id(), y.id()});
        queue_.push_back({Call::TriggerStay, known->serial, key, y.id(), x.id()});
        return;
    }
    if (!deep) return;
    Pair& pair = Insert(key, true);
    pair.first = x.id();
    queue_.push_back({Call::TriggerEnter, pair.serial, key, x.id(), y.id()});
    queue_.push_back({Call::TriggerEnter, pair.serial, key, y.id(), x.id()});
}

void ContactTracker::Deliver() {
    std::vector<Pending> queue = std::move(queue_);
    queue_.clear();
    for (const Pending& p : queue) {
        // Exits skip this check: their pair was erased right after they were queued, so the lookup
        // would drop them.
        if (p.call != Call::TriggerExit) {
            // Ended meanwhile (an earlier call disabled one side): drop it.
            Pair* pair = Find(p.key);
            if (!pair || pair->serial != p.serial) continue;
        }
        Send(p);
    }
}

// Exits are sent after the loop, since a listener may disable further colliders and come back in
// here. By then these pairs are erased, so a nested call does not report them twice.
void ContactTracker::Forget(Collider& leaving) {
    if (!involvement_.contains(leaving.id())) return;
    std::vector<Pending> exits;
    for (Pair& pair : pairs_) {
        if (!pair.live || (pair.key.a != leaving.id() && pair.key.b != leaving.id())) continue;
        if (pair.trigger) {
            ObjectId other = pair.key.a == leaving.id() ? pair.key.b : pair.key.a;
            exits.push_back({Call::TriggerExit, pair.serial, pair.key, other, leaving.id()});
            exits.push_back({Call::TriggerExit, pair.serial, pair.key, leaving.id(), other});
        }
        Erase(pair);
    }
    for (const Pending& p : exits) Send(p);
}

// Pairs kept under a body's id are solid contacts, which have no exit call, so erasing them is
// enough.
void ContactTracker::ForgetBody(ObjectId body) {
    if (!involvement_.contains(body)) return;
    for (Pair& pair : pairs_)
        if (pair.live && (pair.key.a == body || pair.key.b == body)) Erase(pair);
}

bool ContactTracker::IsListener(const Component& c) {
    const std::type_info* type = &typeid(c);
    for (const auto& [known, listens] : listenerTypes_)
        if (known == type) return listens;
    const bool listens = dynamic_cast<const CollisionListener*>(&c) != nullptr;
    listenerTypes_.emplace_back(type, listens);
    return listens;
}

void ContactTracker::Send(const Pending& p) {
    Collider* self = Live<Collider>(p.self);
    if (!self) return;
    // Every listener of the collider's object, then of its body's object;
    // collected by id first, since any call may reshape the world.
    std::vector<ObjectId> listeners;
    auto gather = [&](GameObject& o) {
        for (const auto& c : o.components())
            if (IsListener(*c)) listeners.push_back(c->id());
    };
    gather(self->gameObject());
    // A body on the collider's own object is skipped, or its listeners would hear the call twice.
    if (Rigidbody* rb = self->attachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
        gather(rb->gameObject());
    // Both ids are looked up anew for each listener, as the one before may have destroyed either
    // side.
    for (ObjectId id : listeners) {
        auto* component = Live<Component>(id);
        Collider* other = Live<Collider>(p.other);
        // An object being switched off is inactive before its components
        // hear OnDisable one by one: the later ones must not hear calls.
        if (!component || !other || !component->isActiveAndEnabled() || !component->gameObject().activeInHierarchy())
            continue;
        auto* listener = dynamic_cast<CollisionListener*>(component);
        switch (p.call) {
            case Call::TriggerEnter: listener->OnTriggerEnter(*other); break;
            case Call::TriggerStay: listener->OnTriggerStay(*other); break;
            case Call::TriggerExit: listener->OnTriggerExit(*other); break;
            case Call::CollisionEnter: {
                Collision collision;
                collision.collider = other;
                collision.rigidbody = other->attachedRigidbody();
                collision.gameObject = collision.rigidbody ? &collision.rigidbody->gameObject() : &other->gameObject();
                collision.relativeVelocity = p.relativeVelocity;
                collision.point = p.point;
                collision.normal = p.normal;
                listener->OnCollisionEnter(collision);
                break;
            }
        }
    }
}

}  // namespace sr
