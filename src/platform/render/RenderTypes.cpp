/*
 * Registers the rendering components with the given registry, along with PartColor, the plain
 * struct that PartColors keeps in its list.
 */
#include "platform/render/RenderTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PartColors.h"
#include "platform/render/RenderSettings.h"

namespace sr {

void RegisterRenderTypes(TypeRegistry& types) {
    types.Register<Camera>();
    types.Register<Light>();
    types.Register<MeshRenderer>();
    types.Register<PartColor>();
    types.Register<PartColors>();
    types.Register<RenderSettings>();
}

}  // namespace sr
