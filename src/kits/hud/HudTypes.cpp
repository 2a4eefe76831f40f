#include "kits/hud/HudTypes.h"

#include "kits/hud/HudMarker.h"
#include "kits/hud/HudMarkerWidget.h"
#include "kits/hud/HudNavigation.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterHudTypes(TypeRegistry& types) {
    types.Register<HudNavigation>();
    types.Register<HudMarker>();
    types.Register<HudMarkerWidget>();
}

}  // namespace sr
