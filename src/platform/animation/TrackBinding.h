#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstddef>
#include <string>
#include <string_view>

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
    // Writes `value` to the track's target under `owner`; the state's name
    // and the track's index go into messages.
    void Apply(const AnimationTrack& track, vec3 value, GameObject& owner, std::string_view state, std::size_t index);

private:
    bool Resolve(const AnimationTrack& track, GameObject& owner, std::string_view state, std::size_t index);
    void Report(GameObject& owner, std::string_view state, std::size_t index, const std::string& why);

    Ref<GameObject> object_;
    Ref<Component> component_;
    const FieldInfo* field_ = nullptr;
    bool reported_ = false;
};

}  // namespace sr
