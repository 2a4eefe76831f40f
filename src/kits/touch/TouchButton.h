#pragma once

#include "kits/touch/TouchAction.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiPointerHandler.h"

#include <string>

namespace sr {

class Text;

// An on-screen button held down while a finger (or the mouse) presses it.
// The attack button's picture can be changed ("shoot", "melee", "bat"): the
// name is kept in `picture` and shown on the button's label.
class TouchButton : public Behaviour, public UiPointerHandler {
public:
    static constexpr std::string_view kTypeName = "TouchButton";
    static void Reflect(TypeBuilder<TouchButton>& t);

    TouchAction action = TouchAction::Fire;
    int weapon = 0;        // the weapon number a Weapon button asks for
    Ref<Text> label;       // optional: shows the picture's name
    std::string picture;   // the picture shown, by name

    bool pressed() const { return pointer_ >= 0; }
    void SetPicture(std::string name);

    void OnPointerDown(const UiPointerEvent& e) override;
    void OnPointerUp(const UiPointerEvent& e) override;
    void OnDisable() override;
    void Start() override;

private:
    int pointer_ = -1;
};

}  // namespace sr
