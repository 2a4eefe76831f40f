#include "platform/physics/TransformStamp.h"

#include "platform/core/GameObject.h"

namespace sr {

bool TransformStamp::Matches(const Level& l, const GameObject& o) {
    const Transform& t = o.transform();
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
        own_ = {};
        parents_.clear();
        return had;
    }
    bool changed = !Matches(own_, object);
    if (changed) {
        own_ = Of(object);
        parents_.clear();
    }
    std::size_t i = 0;
    for (const GameObject* o = object.parent(); o && o != stop; o = o->parent(), ++i) {
        if (!changed && i < parents_.size() && Matches(parents_[i], *o)) continue;
        if (!changed) {
            changed = true;
            parents_.resize(i);
        }
        parents_.push_back(Of(*o));
    }
    if (i != parents_.size()) {
        parents_.resize(i);
        changed = true;
    }
    return changed;
}

}  // namespace sr
