/*
 * Keeps a boolean and its check mark in step and tells handlers when the boolean changes. Pointer
 * clicks and Click() share one path, which checks usability and then goes through SetIsOn.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.base<Selectable>()
        .field("isOn", &Toggle::isOn)
        .field("graphic", &Toggle::graphic)
        .field("onValueChanged", &Toggle::onValueChanged)
        .method("SetIsOn", &Toggle::SetIsOn)
        .method("Click", &Toggle::Click);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn = on;
    ShowMark();
}

void Toggle::SetIsOn(bool on) {
    // Setting the same value runs nothing, so a handler that sets it again does not loop.
    if (isOn == on) return;
    SetIsOnWithoutNotify(on);
    // Both lists are copied because a handler may add to them, which would invalidate the
    // iteration.
    std::vector<ValueCall> calls = onValueChanged;
    auto listeners = listeners_;
    World& w = world();
    for (const ValueCall& call : calls) call.Invoke(w, on);
    for (const auto& listener : listeners) listener(on);
}

void Toggle::Click() {
    if (!IsUsable()) {
        Log::Info("toggle \"{}\" ignores the click: {}", gameObject().Path(),
                  !interactable() ? "not interactable" : !enabled() ? "disabled" : "its object is inactive");
        return;
    }
    SetIsOn(!isOn);
}

void Toggle::AddListener(std::function<void(bool)> listener) { listeners_.push_back(std::move(listener)); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // `isOn` may have been filled in as a plain field, without SetIsOn.
    ShowMark();
}

void Toggle::OnPointerClick(const UiPointerEvent&) { Click(); }

void Toggle::ShowMark() {
    if (Graphic* mark = graphic.get()) mark->SetEnabled(isOn);
}

}  // namespace sr
