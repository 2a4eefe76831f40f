#pragma once

#include "platform/physics/Collider.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sr {

// A triangle mesh, for the city's static geometry: either a procedural mesh
// by name (`mesh`, as MeshRenderer names them) or inline `vertices` (local
// positions) and `indices` (three per triangle). It never joins a compound
// body: under a Rigidbody it moves with the body but pushes nothing, and two
// meshes never collide with each other.
class MeshCollider : public Collider {
public:
    static constexpr std::string_view kTypeName = "MeshCollider";
    static void Reflect(TypeBuilder<MeshCollider>& t);

    const std::vector<vec3>& vertices() const { return vertices_; }
    const std::vector<std::int32_t>& indices() const { return indices_; }
    void SetVertices(const std::vector<vec3>& vertices);
    void SetIndices(const std::vector<std::int32_t>& indices);

    std::string mesh() const { return mesh_; }
    // Throws FieldError for a name no procedural mesh has.
    void SetMesh(std::string name);

    std::unique_ptr<btCollisionShape> BuildShape(vec3 scale) const override;
    bool CanJoinCompound() const override { return false; }
    Stamp ShapeStamp() const override;

private:
    std::vector<vec3> vertices_;
    std::vector<std::int32_t> indices_;
    std::string mesh_;
    // Counts the setters' writes, so new vertices of the same number rebuild the shape too.
    std::uint32_t revision_ = 0;
};

}  // namespace sr
