#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"
#include "platform/geometry/MeshData.h"

#include <memory>
#include <string>
#include <utility>

namespace sr {

// How a surface is shaded. Patterns are made in the shader from the
// surface's position in metres, so they keep their scale on any size of box
// or plane.
enum class Material {
    Standard,  // lit colour
    Emissive,  // its colour as is, unlit (lamps, signs, markers)
    Windows,   // a facade: rows of windows on the side faces, some lit, plain roof
    Road,      // asphalt with a dashed centre line and edge lines along the object's z axis
    Street,    // a two-way street along z, two lanes each way, with a zebra crossing at each end
};

template <>
struct EnumNames<Material> {
    static constexpr std::pair<std::string_view, Material> values[] = {
        {"standard", Material::Standard},
        {"emissive", Material::Emissive},
        {"windows", Material::Windows},
        {"road", Material::Road},
        {"street", Material::Street},
    };
};

// Draws a procedural mesh (platform/geometry's names) at its object's pose.
// Renderers that share a mesh and a material are drawn together in one
// instanced call, each with its own colour and opacity.
class MeshRenderer : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "MeshRenderer";
    static void Reflect(TypeBuilder<MeshRenderer>& t);

    Color color{1, 1, 1, 1};  // sRGB; tints the parts of a model made to be tinted
    Material material = Material::Standard;
    float opacity = 1;        // 0..1, multiplies the colour's alpha; below 1 it is drawn blended
    bool castShadows = true;

    const std::string& mesh() const { return mesh_; }
    // Throws FieldError for a name no mesh builder knows.
    void SetMesh(std::string name);
    // The mesh itself, built on first use and shared by every renderer of
    // that name.
    const MeshData& meshData();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;
    std::string meshName() const { return mesh_; }

    std::string mesh_ = "box";
    std::shared_ptr<const MeshData> data_;
    int sceneSlot_ = -1;  // where RenderScene keeps it, -1 while disabled
};

}  // namespace sr
