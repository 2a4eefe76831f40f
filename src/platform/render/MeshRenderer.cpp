/*
 * Ties a renderer to a named library mesh and enters it in the world's RenderScene while enabled.
 * Setting the name only checks and stores it. The geometry is fetched by the first meshData call
 * and then held until the name changes.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshLibrary.h"
#include "platform/render/RenderScene.h"

#include <algorithm>

namespace sr {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    // Goes through the setter, unlike the plain fields, so reflected names are checked too.
    t.property("mesh", &MeshRenderer::meshName, &MeshRenderer::SetMesh)
        .field("color", &MeshRenderer::color)
        .field("material", &MeshRenderer::material)
        .field("opacity", &MeshRenderer::opacity)
        .field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::SetMesh(std::string name) {
    auto names = MeshLibrary::Names();
    // Checked before anything is changed, so a throw leaves the previous mesh in place.
    if (std::find(names.begin(), names.end(), name) == names.end()) {
        std::string known;
        for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
        throw FieldError("unknown mesh \"" + name + "\" (known meshes: " + known + ")");
    }
    // Setting the same name again keeps the data already fetched.
    if (name != mesh_) data_.reset();
    mesh_ = std::move(name);
}

const MeshData& MeshRenderer::meshData() {
    if (!data_) data_ = MeshLibrary::Shared(mesh_);
    return *data_;
}

void MeshRenderer::OnEnable() { world().GetSystem<RenderScene>().Add(this); }
void MeshRenderer::OnDisable() { world().GetSystem<RenderScene>().Remove(this); }

}  // namespace sr
