#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sr {

class GameObject;

// Shows the crosshair (an interface object) while enabled, and swaps it for
// the scope picture while the third-person camera on the same rig is zoomed.
class Crosshair : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Crosshair";
    static void Reflect(TypeBuilder<Crosshair>& t);

    Ref<GameObject> image;  // the crosshair picture
    Ref<GameObject> scope;  // shown instead while zoomed; optional

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Show(bool crosshair, bool scoped);
};

}  // namespace sr
