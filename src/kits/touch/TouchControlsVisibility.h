#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace sr {

// Shows the on-screen controls (every stick, look area and button under
// this object) only to a touch player: always on a phone, and on a desktop
// from the first finger on the screen on. Until then keyboard, mouse and
// gamepad players see `keyHint` instead, and the hidden widgets neither
// draw nor take presses, so a click there fires as a click on the view.
// Widgets keep working from the keys either way.
class TouchControlsVisibility : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "TouchControlsVisibility";
    static void Reflect(TypeBuilder<TouchControlsVisibility>& t);

    Ref<GameObject> keyHint;          // may be unset
    bool touchDevice = kTouchPlatform;  // data may force the controls on

    bool controlsShown() const { return shown_; }
    // Shows or hides the widgets when the wish changed; the kit calls it at
    // the start of every frame, before the interface takes the presses.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;

private:
#if defined(__ANDROID__)
    static constexpr bool kTouchPlatform = true;
#else
    static constexpr bool kTouchPlatform = false;
#endif
    bool Wanted() const;
    void Apply(bool show);

    bool shown_ = true;
};

}  // namespace sr
