#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiPointerHandler.h"

#include <string_view>

namespace sr {

// What buttons and toggles share: whether the player may use them, and the
// looks that say so, as a tint of their target graphic (when unset, the
// Image or Text on the same object).
class Selectable : public Behaviour, public UiPointerHandler {
public:
    static constexpr std::string_view kTypeName = "Selectable";
    static void Reflect(TypeBuilder<Selectable>& t);

    Ref<Graphic> targetGraphic;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool pressed() const { return pressed_; }

    // True when a press would act now: interactable, enabled and its object
    // active in the hierarchy.
    bool IsUsable() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnPointerDown(const UiPointerEvent&) override;
    void OnPointerUp(const UiPointerEvent&) override;
    void OnBeginDrag(const UiPointerEvent&) override;

protected:
    Selectable() = default;
    void ApplyLook();

private:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace sr
