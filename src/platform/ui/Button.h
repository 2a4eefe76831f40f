#pragma once

#include "platform/core/Call.h"
#include "platform/ui/Selectable.h"

#include <functional>
#include <string_view>
#include <vector>

namespace sr {

// A tappable control. A tap (see UiPointerHandler) or Click() runs every
// call of `onClick` in order, then the listeners added in code.
class Button : public Selectable {
public:
    static constexpr std::string_view kTypeName = "Button";
    static void Reflect(TypeBuilder<Button>& t);

    std::vector<Call> onClick;

    // Presses the button as a tap would: nothing happens (a line is logged)
    // unless it is interactable, enabled and its object active in the
    // hierarchy, so scripts and tests cannot do what a player could not.
    void Click();
    void AddListener(std::function<void()> listener);

    void OnPointerClick(const UiPointerEvent&) override;

private:
    std::vector<std::function<void()>> listeners_;
};

}  // namespace sr
