/*
 * Detects movement by comparing stored local poses, level by level, with the live parent chain.
 * Update refreshes what differs as it walks, so a second call with nothing moved returns false.
 */
#include "platform/physics/TransformStamp.h"

#include "platform/core/GameObject.h"

namespace sr {

bool TransformStamp::Matches(const Level& l, const GameObject& o) {
    const Transform& t = o.transform();
    // Equality is exact, so the smallest change in a pose counts as a move.
    return l.object == &o && l.position == t.localPosition() && l.rotation == t.localRotation() &&
           l.scale == t.localScale();
}

TransformStamp::Level TransformStamp::Of(const GameObject& o) {
    const Transform& t = o.transform();
    return {&o, t.localPosition(), t.localRotation(), t.localScale()};
}

bool TransformStamp::Update(const GameObject& object, const GameObject* stop) {
    if (&object == stop) {
        // An empty chain (a collider on its body's own object) never changes.
        bool had = own_.object || !parents_.empty();
        relinked_ = had;
        own_ = {};
        parents_.clear();
        return had;
    }
    // Tested before own_ is overwritten below, which would hide a change of object.
    relinked_ = own_.object != &object;
    bool changed = !Matches(own_, object);
    if (changed) own_ = Of(object);
    std::size_t i = 0;
    for (const GameObject* o = object.parent(); o && o != stop; o = o->parent(), ++i) {
        if (i < parents_.size()) {
            if (Matches(parents_[i], *o)) continue;
            if (parents_[i].object != o) relinked_ = true;
            parents_[i] = Of(*o);
        } else {
            relinked_ = true;
            parents_.push_back(Of(*o));
        }
        changed = true;
    }
    // The chain got shorter: two stored parents but one walked leaves i at 1, so the stale level
    // is cut off and counts as a relink.
    if (i != parents_.size()) {
        parents_.resize(i);
        changed = relinked_ = true;
    }
    return changed;
}

}  // namespace sr
