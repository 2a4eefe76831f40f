/*
 * Passes one pointer's press and release on to TouchControls as an action. The first pointer down
 * owns the button until it lifts or the button is disabled, and other pointers are ignored
 * meanwhile.
 */
#include "kits/touch/TouchButton.h"

#include "kits/touch/TouchControls.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cctype>

namespace sr {

void TouchButton::Reflect(TypeBuilder<TouchButton>& t) {
    t.field("action", &TouchButton::action)
        .field("weapon", &TouchButton::weapon)
        .field("label", &TouchButton::label)
        .field("picture", &TouchButton::picture)
        .method("SetPicture", &TouchButton::SetPicture);
}

void TouchButton::Start() {
    if (!picture.empty()) SetPicture(picture);
}

void TouchButton::SetPicture(std::string name) {
    picture = std::move(name);
    if (Text* t = label.get()) {
        std::string shown = picture;
        // The cast to unsigned char matters because toupper is undefined for negative values other
        // than EOF. Only the label is upper case; picture keeps its spelling.
        std::transform(shown.begin(), shown.end(), shown.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        t->text = shown;
    }
}

void TouchButton::OnPointerDown(const UiPointerEvent& e) {
    if (pointer_ >= 0) return;
    pointer_ = e.pointerId;
    world().GetSystem<TouchControls>().Press(action, weapon);
}

void TouchButton::OnPointerUp(const UiPointerEvent& e) {
    if (e.pointerId != pointer_) return;
    pointer_ = -1;
    world().GetSystem<TouchControls>().Release(action);
}

// A disabled button must let go itself, or the action would stay held with no pointer left to
// release it.
void TouchButton::OnDisable() {
    if (pointer_ < 0) return;
    pointer_ = -1;
    world().GetSystem<TouchControls>().Release(action);
}

}  // namespace sr
