#pragma once

#include "platform/core/Component.h"

namespace sr {

// Freezes the third-person camera's look on the same rig while `locked` is
// set (a dialogue, a cut-scene, a finger on a button). Disabling the
// component lets the look go free whatever `locked` says.
class LookLock : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "LookLock";
    static void Reflect(TypeBuilder<LookLock>& t);

    bool locked = false;

    void SetLocked(bool value) { locked = value; }
    bool holds() const { return locked && isActiveAndEnabled(); }
};

}  // namespace sr
