#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>

namespace sr {

class Component;
class GameObject;
struct AnimationTrack;
struct FieldInfo;

// Where one track writes: found on first use from the animated object by
// the track's child path and, for number tracks, the component type and
// field through the registered reflection, so any component's number field
// can be animated without animation code in its module. A target that cannot
// be found is reported once and the track is skipped; a target destroyed
// later is looked up again.
class TrackBinding {
public:
    // Writes `value` to the track's target under `owner`; `where` names the
    // animator, state and track in messages.
    void Apply(const AnimationTrack& track, vec3 value, GameObject& owner, const std::string& where);

private:
    bool Resolve(const AnimationTrack& track, GameObject& owner, const std::string& where);

    Ref<GameObject> object_;
    Ref<Component> component_;
    const FieldInfo* field_ = nullptr;
    bool reported_ = false;
};

}  // namespace sr
