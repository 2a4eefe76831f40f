#pragma once

#include "UiRecorder.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace sr::test {

// A headless world with the interface types and the panel fixture: a
// canvas over a backdrop, a panel with two overlapping buttons (Police,
// then Crook on top) and a sound toggle. At 1920x1080 the panel spans
// (560, 290)-(1360, 790), Police (610, 480)-(910, 600), Crook
// (760, 480)-(1060, 600), Sound (1150, 480)-(1270, 600).
class UiWorld : public TestWorld {
public:
    UiWorld() {
        RegisterUiTypes(types);
        Register<UiRecorder>();
        Load("ui/panel.json");
        ui().SetScreen({1920, 1080}, 160);
    }
    UiSystem& ui() { return world().GetSystem<UiSystem>(); }
    UiRecorder& recorder() { return *Find("/Recorder").GetComponent<UiRecorder>(); }
};

}  // namespace sr::test
