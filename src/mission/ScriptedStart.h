#pragma once

#include "platform/core/Component.h"

namespace sr {

class GameObject;

// What the missions that begin somewhere special share: each time the
// script's object comes on, the screen fades out, the player is moved to
// the spot (keeping their heading), and the screen fades back in.
class ScriptedStart : public Behaviour {
public:
    static constexpr float kFadeSeconds = 1;

    void OnEnable() override;

protected:
    // The spot the player is moved to.
    virtual GameObject* Spot() const = 0;

private:
    Routine StartLevel();
};

}  // namespace sr
