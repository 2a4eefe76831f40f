#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace sr {

// The scene's sky, ambient light and fog. A scene without one gets these
// defaults: a clear day's blue sky fading to a pale haze at the horizon.
// Colours are sRGB.
class RenderSettings : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "RenderSettings";
    static void Reflect(TypeBuilder<RenderSettings>& t);

    Color skyColor{0x9C / 255.0f, 0xC9 / 255.0f, 0xF0 / 255.0f, 1};      // overhead
    Color horizonColor{0xDC / 255.0f, 0xEB / 255.0f, 0xF7 / 255.0f, 1};  // at the horizon, and the fog's colour
    Color ambientSkyColor{0.62f, 0.72f, 0.85f, 1};                        // ambient light from above
    Color ambientGroundColor{0.45f, 0.42f, 0.38f, 1};                     // ambient light from below
    float ambientIntensity = 1;
    bool fog = true;
    float fogStartDistance = 40;  // metres; fog also closes in before the camera's far plane
    float fogEndDistance = 300;   // metres

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sr
