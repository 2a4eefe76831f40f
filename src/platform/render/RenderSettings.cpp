/*
 * Enters itself in its world's RenderScene while enabled and leaves it when disabled.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/RenderScene.h"

namespace sr {

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
    t.field("skyColor", &RenderSettings::skyColor)
        .field("horizonColor", &RenderSettings::horizonColor)
        .field("ambientSkyColor", &RenderSettings::ambientSkyColor)
        .field("ambientGroundColor", &RenderSettings::ambientGroundColor)
        .field("ambientIntensity", &RenderSettings::ambientIntensity)
        .field("fog", &RenderSettings::fog)
        .field("fogStartDistance", &RenderSettings::fogStartDistance)
        .field("fogEndDistance", &RenderSettings::fogEndDistance);
}

// The scene uses the newest entry: enable A then B and B rules; disable B and A rules again, while
// disabling A first leaves B in place.
void RenderSettings::OnEnable() { world().GetSystem<RenderScene>().Add(this); }
void RenderSettings::OnDisable() { world().GetSystem<RenderScene>().Remove(this); }

}  // namespace sr
