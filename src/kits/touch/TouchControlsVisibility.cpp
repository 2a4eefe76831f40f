/*
 * Switches the graphics of the touch widgets under an object on or off to match whether touch play
 * is wanted, and gives the key hint the opposite state. Enabling applies the wish first and then
 * registers with TouchControls. From then on Refresh compares the wish with shown_ and walks the
 * object tree again just when the two differ.
 */
#include "kits/touch/TouchControlsVisibility.h"

#include "kits/touch/TouchButton.h"
#include "kits/touch/TouchControls.h"
#include "kits/touch/TouchLookArea.h"
#include "kits/touch/TouchStick.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Graphic.h"

namespace sr {

namespace {

bool IsWidget(const GameObject& object) {
    return object.GetComponent<TouchStick>() || object.GetComponent<TouchButton>() ||
           object.GetComponent<TouchLookArea>();
}

// Disables the Graphic components and leaves the objects active, so the widgets' own behaviours
// stay enabled while hidden.
void SetGraphics(GameObject& object, bool on) {
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->SetEnabled(on);
    for (std::size_t i = 0; i < object.childCount(); ++i) SetGraphics(object.child(i), on);
}

// Descent ends at a widget because SetGraphics already covers its whole subtree; graphics outside
// the widgets keep their state.
void ShowWidgets(GameObject& object, bool on) {
    if (IsWidget(object)) {
        SetGraphics(object, on);
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) ShowWidgets(object.child(i), on);
}

}  // namespace

void TouchControlsVisibility::Reflect(TypeBuilder<TouchControlsVisibility>& t) {
    t.field("keyHint", &TouchControlsVisibility::keyHint)
        .field("touchDevice", &TouchControlsVisibility::touchDevice)
        .state("controlsShown", &TouchControlsVisibility::shown_);
}

bool TouchControlsVisibility::Wanted() const {
    return touchDevice || world().GetSystem<InputSystem>().touchScreenUsed();
}

void TouchControlsVisibility::Apply(bool show) {
    shown_ = show;
    ShowWidgets(gameObject(), show);
    if (keyHint) keyHint->SetActive(!show);
}

void TouchControlsVisibility::OnEnable() {
    Apply(Wanted());
    world().GetSystem<TouchControls>().AddVisibility(*this);
}

void TouchControlsVisibility::OnDisable() { world().GetSystem<TouchControls>().RemoveVisibility(*this); }

void TouchControlsVisibility::Refresh() {
    if (bool wanted = Wanted(); wanted != shown_) Apply(wanted);
}

}  // namespace sr
