#pragma once

#include "platform/core/Component.h"

namespace sr {

// Removes its object once it is farther than `clearDistance` from the
// traffic manager's player, and takes it off the manager's live count:
// the vehicle count when the object carries a Vehicle, else the pedestrian
// count. Without a manager or a player it does nothing.
class DestroyWhenFar : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "DestroyWhenFar";
    static void Reflect(TypeBuilder<DestroyWhenFar>& t);

    float clearDistance = 150;  // metres

    bool removed() const { return removed_; }
    void Update() override;

private:
    bool removed_ = false;
};

}  // namespace sr
