#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace sr {

class GameObject;
class Text;

// On the root of a marker template (HudNavigation.markerTemplate): which of
// its parts are the edge arrow and the distance text, for the HudMarker that
// makes its own marker from the template.
class HudMarkerWidget : public Component {
public:
    static constexpr std::string_view kTypeName = "HudMarkerWidget";
    static void Reflect(TypeBuilder<HudMarkerWidget>& t);

    Ref<GameObject> arrow;
    Ref<Text> distanceText;
};

}  // namespace sr
