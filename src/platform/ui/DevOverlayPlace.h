#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/DevOverlay.h"

#include <string_view>

namespace sr {

// Moves the developer overlay out of the way of a scene's HUD while the
// component is enabled: its top-left corner `topLeft` units (1/1080 of the
// screen's height) in from the screen's.
class DevOverlayPlace : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "DevOverlayPlace";
    static void Reflect(TypeBuilder<DevOverlayPlace>& t);

    vec2 topLeft = DevOverlay::kDefaultTopLeft;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sr
