/*
 * Subscribes to the toggle beside it and shows one of two panels according to its state.
 */
#include "frontend/SwitchPanels.h"

#include "platform/core/TypeBuilder.h"
#include "platform/ui/Toggle.h"

namespace sr {

void SwitchPanels::Reflect(TypeBuilder<SwitchPanels>& t) {
    t.field("Menu", &SwitchPanels::Menu).field("Panel", &SwitchPanels::Panel).method("OnToggleClick", &SwitchPanels::OnToggleClick);
}

void SwitchPanels::Awake() {
    if (Toggle* toggle = GetComponent<Toggle>()) {
        Ref<SwitchPanels> self(this);
        // The listener holds a Ref and tests it on each call, since the toggle may outlive this
        // component; a raw pointer could dangle.
        toggle->AddListener([self](bool on) {
            if (self) self->OnToggleClick(on);
        });
    }
}

void SwitchPanels::OnToggleClick(bool isActive) {
    if (Menu) Menu->SetActive(isActive);
    if (Panel) Panel->SetActive(!isActive);
}

}  // namespace sr
