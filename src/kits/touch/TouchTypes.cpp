/*
 * Registers the touch components with the type registry under their own types, in one call that
 * takes the registry from outside.
 */
#include "kits/touch/TouchTypes.h"

#include "kits/touch/TouchButton.h"
#include "kits/touch/TouchControlsVisibility.h"
#include "kits/touch/TouchLookArea.h"
#include "kits/touch/TouchStick.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterTouchTypes(TypeRegistry& types) {
    types.Register<TouchStick>();
    types.Register<TouchLookArea>();
    types.Register<TouchButton>();
    types.Register<TouchControlsVisibility>();
}

}  // namespace sr
