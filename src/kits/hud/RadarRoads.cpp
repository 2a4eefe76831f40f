/*
 * Reflects the road list and each road's ends and width, so scene data can fill them.
 */
#include "kits/hud/RadarRoads.h"

#include "platform/core/TypeRegistry.h"

namespace sr {

void RadarRoad::Reflect(TypeBuilder<RadarRoad>& t) {
    t.field("from", &RadarRoad::from).field("to", &RadarRoad::to).field("width", &RadarRoad::width);
}

void RadarRoads::Reflect(TypeBuilder<RadarRoads>& t) { t.field("roads", &RadarRoads::roads); }

}  // namespace sr
