/*
 * Keeps two flags, interactable and pressed, and derives the target graphic's tint from them. The
 * pointer handlers and OnDisable set the pressed flag and then call ApplyLook, which works the
 * tint out afresh, so no earlier colour has to be remembered or restored.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.property("interactable", &Selectable::interactable, &Selectable::SetInteractable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .state("pressed", &Selectable::pressed_);
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable) pressed_ = false;
    // Before it is attached there is no object to look up a graphic on; OnEnable applies the look
    // later.
    if (attached()) ApplyLook();
}

bool Selectable::IsUsable() const { return interactable_ && enabled() && gameObject().activeInHierarchy(); }

void Selectable::OnEnable() { ApplyLook(); }

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyLook();
}

void Selectable::OnPointerDown(const UiPointerEvent&) {
    // A press on a control that can't be used leaves it unpressed, so its look does not react.
    pressed_ = IsUsable();
    ApplyLook();
}

void Selectable::OnPointerUp(const UiPointerEvent&) {
    pressed_ = false;
    ApplyLook();
}

// A press that turns into a drag stops counting as pressed before the pointer is released.
void Selectable::OnBeginDrag(const UiPointerEvent&) {
    pressed_ = false;
    ApplyLook();
}

void Selectable::ApplyLook() {
    // Unset: the graphic on the same object, looked up now so one added
    // after the button still shows its looks.
    Graphic* g = targetGraphic ? targetGraphic.get() : GetComponent<Graphic>();
    if (!g) return;
    // Disabled wins over pressed.
    g->SetTint(!interactable_ ? disabledColor : pressed_ ? pressedColor : normalColor);
}

}  // namespace sr
