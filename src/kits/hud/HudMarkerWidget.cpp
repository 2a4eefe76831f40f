/*
 * Reflects the two Refs under which a marker template names its arrow and distance text.
 */
#include "kits/hud/HudMarkerWidget.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/Text.h"

namespace sr {

void HudMarkerWidget::Reflect(TypeBuilder<HudMarkerWidget>& t) {
    t.field("arrow", &HudMarkerWidget::arrow).field("distanceText", &HudMarkerWidget::distanceText);
}

}  // namespace sr
