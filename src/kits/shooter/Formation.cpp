/*
 * Keeps groups of followers and works out where each should stand in two files behind its leader.
 * The links run both ways and SetLeader is where both ends change, so joining, switching, leaving
 * and destruction all go through it.
 */
#include "kits/shooter/Formation.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace sr {

void Formation::Reflect(TypeBuilder<Formation>& t) {
    t.field("spacing", &Formation::spacing)
        .property("leader", &Formation::LeaderRef, &Formation::SetLeaderRef)
        .method("SetLeader", &Formation::SetLeader);
}

void Formation::SetLeader(Formation* leader) {
    if (leader == this) leader = nullptr;
    // Leaving comes before joining, so setting the same leader again adds no duplicate but moves
    // this follower to the last slot.
    if (Formation* old = leader_.get()) std::erase_if(old->followers_, [this](const Ref<Formation>& f) { return f.get() == this; });
    leader_ = leader;
    if (leader) leader->followers_.emplace_back(this);
}

int Formation::followerCount() const {
    return int(std::count_if(followers_.begin(), followers_.end(), [](const Ref<Formation>& f) { return bool(f); }));
}

vec3 Formation::SlotOffset(int index) const {
    // Two files behind the leader: left, right, left, right, one row per pair.
    const int row = index / 2 + 1;
    const float side = index % 2 == 0 ? -1.0f : 1.0f;
    return vec3(side * spacing, 0, -row * spacing);
}

vec3 Formation::SlotPosition() const {
    const Formation* lead = leader_.get();
    if (!lead) return transform().position();
    int index = 0;
    for (const Ref<Formation>& f : lead->followers_) {
        if (f.get() == this) break;
        // References to destroyed followers take no slot, so those behind them close up.
        if (f) ++index;
    }
    const Transform& t = lead->transform();
    vec3 forward = t.forward();
    forward.y = 0;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : vec3(0, 0, 1);
    // With forward (0, 0, 1) this gives (1, 0, 0); the leader's pitch never tilts the slots.
    const vec3 right(forward.z, 0, -forward.x);
    const vec3 o = lead->SlotOffset(index);
    return t.position() + right * o.x + forward * o.z;
}

void Formation::OnDestroy() { SetLeader(nullptr); }

}  // namespace sr
