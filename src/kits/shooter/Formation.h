#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace sr {

// A place in a group that moves together. A formation given a leader is a
// follower: its fighter AI keeps to a slot beside and behind the leader
// (and fights from there); a formation without one is a leader, or alone.
// The slots are handed out in the order followers join.
class Formation : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Formation";
    static void Reflect(TypeBuilder<Formation>& t);

    float spacing = 1.8f;  // metres between neighbouring slots

    Formation* leader() const { return leader_.get(); }
    // Joins `leader`'s group (nullptr: leaves any group).
    void SetLeader(Formation* leader);
    // Where this follower should stand now, in world space; its own
    // position when it follows no one.
    vec3 SlotPosition() const;
    int followerCount() const;

    void OnDestroy() override;

private:
    // For data and snapshots: the leader as a reference field.
    Ref<Formation> LeaderRef() const { return leader_; }
    void SetLeaderRef(Ref<Formation> leader) { SetLeader(leader.get()); }
    vec3 SlotOffset(int index) const;

    Ref<Formation> leader_;
    std::vector<Ref<Formation>> followers_;
};

}  // namespace sr
