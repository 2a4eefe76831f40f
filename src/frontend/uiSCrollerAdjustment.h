#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace sr {

class EventSystem;

// Makes a tap as far from a drag on a dense phone screen as on the screen
// the interface was tuned on: the event system's drag threshold becomes
// referencePixelDrag x (dpi / referenceDPI), rounded half to even (160 dpi
// gives 13 with the defaults, 320 gives 26).
class uiSCrollerAdjustment : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "uiSCrollerAdjustment";
    static void Reflect(TypeBuilder<uiSCrollerAdjustment>& t);

    Ref<EventSystem> eventSystem;
    int referenceDPI = 100;
    float referencePixelDrag = 8;
    bool runOnAwake = true;

    void UpdatePixelDrag(float screenDpi);

    void Awake() override;
};

}  // namespace sr
