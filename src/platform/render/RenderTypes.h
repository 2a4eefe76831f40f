#pragma once

namespace sr {

class TypeRegistry;

// Camera, Light, MeshRenderer, RenderSettings.
void RegisterRenderTypes(TypeRegistry& types);

}  // namespace sr
