/*
 * Registers the HUD kit's components with the type registry, along with RadarRoad, the plain
 * struct that RadarRoads holds a vector of.
 */
#include "kits/hud/HudTypes.h"

#include "kits/hud/HudMarker.h"
#include "kits/hud/HudMarkerWidget.h"
#include "kits/hud/HudNavigation.h"
#include "kits/hud/Radar.h"
#include "kits/hud/RadarRoads.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

void RegisterHudTypes(TypeRegistry& types) {
    types.Register<HudNavigation>();
    types.Register<HudMarker>();
    types.Register<HudMarkerWidget>();
    types.Register<RadarRoad>();
    types.Register<RadarRoads>();
    types.Register<Radar>();
}

}  // namespace sr
