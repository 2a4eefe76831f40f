#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace sr {

// A toggle on the same object switches between two panels: on shows Menu
// and hides Panel, off the reverse.
class SwitchPanels : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "SwitchPanels";
    static void Reflect(TypeBuilder<SwitchPanels>& t);

    Ref<GameObject> Menu;
    Ref<GameObject> Panel;

    void OnToggleClick(bool isActive);

    void Awake() override;
};

}  // namespace sr
