#pragma once

#include "platform/core/Component.h"

namespace sr {

// Removes its object once it is farther than `clearDistance` from the
// traffic manager's player. While `counted`, the object is one of the
// manager's live ones: it comes off the live count (the vehicle count when
// the object carries a Vehicle, else the pedestrian count) once, whether it
// goes by being far or by anything else (a wreck, a body cleared away), so
// the spawners can replace it. Without a manager or a player it does nothing.
class DestroyWhenFar : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "DestroyWhenFar";
    static void Reflect(TypeBuilder<DestroyWhenFar>& t);

    float clearDistance = 150;  // metres
    bool counted = true;        // false for objects placed in the scene, which no spawner counted

    bool removed() const { return removed_; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Uncount();

    bool removed_ = false;
    bool uncounted_ = false;
    bool vehicle_ = false;  // known at Start: on destruction the Vehicle may already be going
};

}  // namespace sr
