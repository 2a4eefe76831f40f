#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/ValueCall.h"

#include <functional>
#include <string_view>
#include <vector>

namespace sr {

// An on/off switch. A tap or Click() flips `isOn`; every change of the
// value runs `onValueChanged` (each call receiving the new value unless it
// names its own argument), then the listeners added in code. `graphic`,
// the check mark, is shown only while it is on.
class Toggle : public Selectable {
public:
    static constexpr std::string_view kTypeName = "Toggle";
    static void Reflect(TypeBuilder<Toggle>& t);

    bool isOn = false;  // the value at load; change it with SetIsOn
    Ref<Graphic> graphic;
    std::vector<ValueCall> onValueChanged;

    // Sets the value; a change runs the event. Works whether or not the
    // toggle is usable: code may set what the player cannot.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    // Flips it as a tap would, only when usable (see Button::Click).
    void Click();
    void AddListener(std::function<void(bool)> listener);

    void OnEnable() override;
    void OnPointerClick(const UiPointerEvent&) override;

private:
    void ShowMark();
    std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace sr
