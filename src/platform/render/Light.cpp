/*
 * Registers a light's fields by name, with a lower bound of 0 on intensity, and keeps the light
 * listed in its world's RenderScene while it is enabled.
 */
#include "platform/render/Light.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/RenderScene.h"

namespace sr {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.field("kind", &Light::kind)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity, NumberRange::AtLeast(0))
        .field("shadows", &Light::shadows);
}

void Light::OnEnable() { world().GetSystem<RenderScene>().Add(this); }
void Light::OnDisable() { world().GetSystem<RenderScene>().Remove(this); }

}  // namespace sr
