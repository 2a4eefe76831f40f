#pragma once

#include "kits/shooter/HitRecord.h"

namespace sr {

class GameObject;

// A component that reacts to hits. Weapons hand a hit to every such
// component of the object they hit, so health, a pedestrian's flinch and a
// vehicle's damage can all listen on one object without knowing each other.
class HitReceiver {
public:
    virtual void OnHit(const HitRecord& hit) = 0;

    // Delivers `hit` to every hit receiver on `target`, or, when it has
    // none, on its nearest ancestor that has some (a hit on a limb reaches
    // the body). Returns how many received it.
    static int Send(GameObject& target, const HitRecord& hit);

protected:
    ~HitReceiver() = default;
};

}  // namespace sr
