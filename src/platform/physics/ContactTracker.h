#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

class btCollisionObject;
class btDispatcher;

namespace sr {

class Collider;
class Component;

// Remembers which colliders touch which, step to step, to turn Bullet's
// contact manifolds into enter, stay and exit calls. Trigger pairs are kept
// per collider pair; solid contacts per pair of bodies (a compound counts
// once), as collision calls are per body.
class ContactTracker {
public:
    // Reads every manifold after a step and queues the calls it implies.
    void Collect(btDispatcher& dispatcher);
    // Makes the queued calls. Each is checked again just before it is made,
    // since an earlier call may have changed the world.
    void Deliver();
    // The collider (or the body, by its id) leaves the world: its pairs end,
    // and the other side of each trigger pair gets OnTriggerExit right away.
    void Forget(Collider& leaving);
    void ForgetBody(ObjectId body);

    std::size_t pairCount() const { return pairs_.size() - holes_; }

private:
    struct Key {
        ObjectId a, b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept {
            return std::hash<ObjectId>{}(k.a) * 31 ^ std::hash<ObjectId>{}(k.b);
        }
    };
    struct Pair {
        Key key;
        bool trigger = false;
        bool live = false;
        std::uint64_t serial = 0;
        std::int64_t seen = 0;
        ObjectId first;  // trigger pairs: the volume, whose listeners hear first
    };
    enum class Call { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
    struct Pending {
        Call call;
        std::uint64_t serial;
        Key key;
        ObjectId self, other;  // colliders
        vec3 relativeVelocity{0}, point{0}, normal{0};
    };

    static Key MakeKey(ObjectId x, ObjectId y);
    // How fast a point of the object moved just before the step's impacts.
    static vec3 PointVelocity(const btCollisionObject& o, vec3 point);
    Pair* Find(const Key& key);
    Pair& Insert(const Key& key, bool trigger);
    void Erase(Pair& pair);
    void Involve(ObjectId id, int delta);
    void Compact();
    void NoteTrigger(Collider& a, Collider& b, bool deep);
    void Send(const Pending& p);
    // Whether the component hears collision calls: the cross cast's answer,
    // worked out once per component type, since it costs a walk of the
    // type's bases with a string compare at each step, for every component
    // of both sides of every pair that stays in a trigger.
    bool IsListener(const Component& c);

    std::vector<Pair> pairs_;
    std::size_t holes_ = 0;
    std::unordered_map<Key, std::size_t, KeyHash> index_;
    std::unordered_map<ObjectId, int> involvement_;  // how many pairs each collider or body is in
    std::vector<Pending> queue_;
    std::int64_t step_ = 0;
    std::uint64_t nextSerial_ = 1;
    std::vector<std::pair<const std::type_info*, bool>> listenerTypes_;
};

}  // namespace sr
