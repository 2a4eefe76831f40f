#include "platform/physics/TransformStamp.h"

#include "platform/core/GameObject.h"

namespace sr {

bool TransformStamp::Update(const GameObject& object, const GameObject* stop) {
    bool changed = false;
    std::size_t i = 0;
    for (const GameObject* o = &object; o && o != stop; o = o->parent(), ++i) {
        const Transform& t = o->transform();
        if (!changed) {
            if (i < levels_.size()) {
                const Level& l = levels_[i];
                if (l.object == o && l.position == t.localPosition && l.rotation == t.localRotation &&
                    l.scale == t.localScale)
                    continue;
            }
            changed = true;
            levels_.resize(i);
        }
        levels_.push_back({o, t.localPosition, t.localRotation, t.localScale});
    }
    if (!changed && i != levels_.size()) {
        levels_.resize(i);
        changed = true;
    }
    return changed;
}

}  // namespace sr
