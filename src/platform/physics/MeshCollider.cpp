/*
 * Makes Bullet triangle mesh shapes from a named library mesh or from inline vertices and indices.
 * Setters store the data, raise a revision counter and note the change, and ShapeStamp turns that
 * state into numbers that can be compared. BuildShape checks the data and gives a scaled copy to a
 * shape that owns it. Bullet keeps pointers into those arrays, so they must live as long as the
 * shape.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/geometry/MeshLibrary.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <functional>

namespace sr {

namespace {

// The vertex and index arrays a Bullet mesh reads from, kept alive by the
// shape itself (a base class, so they exist before the mesh shape is made).
struct MeshStorage {
    std::vector<btScalar> positions;
    std::vector<int> triangles;
    btTriangleIndexVertexArray array;

    // Counts are in triangles and points, strides in bytes: 6 indices make 2 triangles, 12
    // coordinates make 4 vertices. The pointers stay good only while neither vector is resized or
    // replaced.
    MeshStorage(std::vector<btScalar> p, std::vector<int> t) : positions(std::move(p)), triangles(std::move(t)) {
        btIndexedMesh part;
        part.m_numTriangles = int(triangles.size() / 3);
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles.data());
        part.m_triangleIndexStride = 3 * sizeof(int);
        part.m_numVertices = int(positions.size() / 3);
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(positions.data());
        part.m_vertexStride = 3 * sizeof(btScalar);
        array.addIndexedMesh(part, PHY_INTEGER);
    }
};

// MeshStorage stands first in the base list, so it is also destroyed after the Bullet shape that
// points into it.
class OwnedTriangleMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    OwnedTriangleMeshShape(std::vector<btScalar> p, std::vector<int> t)
        : MeshStorage(std::move(p), std::move(t)), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.base<Collider>()
        .property("mesh", &MeshCollider::mesh, &MeshCollider::SetMesh)
        .property("vertices", &MeshCollider::vertices, &MeshCollider::SetVertices)
        .property("indices", &MeshCollider::indices, &MeshCollider::SetIndices);
}

void MeshCollider::SetVertices(const std::vector<vec3>& vertices) {
    vertices_ = vertices;
    ++revision_;
    NoteShapeChanged();
}

void MeshCollider::SetIndices(const std::vector<std::int32_t>& indices) {
    indices_ = indices;
    ++revision_;
    NoteShapeChanged();
}

void MeshCollider::SetMesh(std::string name) {
    if (!name.empty()) {
        // The check comes before any write, so a throw leaves the old mesh and revision as they
        // were. An empty name passes and selects the inline data.
        auto names = MeshLibrary::Names();
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            std::string known;
            for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
            throw FieldError("unknown mesh \"" + name + "\" (known meshes: " + known + ")");
        }
    }
    mesh_ = std::move(name);
    ++revision_;
    NoteShapeChanged();
}

Collider::Stamp MeshCollider::ShapeStamp() const {
    // A float holds whole numbers exactly only up to 2^24, so the hash is reduced and the revision
    // wraps at 16777216; beyond that, neighbouring revisions could look equal.
    return {float(vertices_.size()), float(indices_.size()), float(std::hash<std::string>{}(mesh_) % 1000003),
            float(revision_ % (1u << 24))};
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(vec3 scale) const {
    std::vector<vec3> points = vertices_;
    std::vector<int> triangles(indices_.begin(), indices_.end());
    if (!mesh_.empty()) {
        if (!vertices_.empty() || !indices_.empty()) {
            Log::Error("MeshCollider on '{}': give either mesh or vertices and indices, not both", gameObject().Path());
            return nullptr;
        }
        auto data = MeshLibrary::Shared(mesh_);
        points = data->positions;
        triangles.assign(data->indices.begin(), data->indices.end());
    }
    if (triangles.empty() || triangles.size() % 3 != 0) {
        Log::Error("MeshCollider on '{}': needs a whole number of triangles (three indices each), got {} indices",
                   gameObject().Path(), triangles.size());
        return nullptr;
    }
    // Bullet follows indices without checking them. With 4 vertices, 0 to 3 pass, while -1 or 4
    // refuses the whole shape.
    for (std::size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || triangles[i] >= int(points.size())) {
            Log::Error("MeshCollider on '{}': index {} ({}) is outside the {} vertices", gameObject().Path(), i,
                       triangles[i], points.size());
            return nullptr;
        }
    std::vector<btScalar> flat;
    flat.reserve(points.size() * 3);
    // The scale is baked into the points, so another scale needs another shape: (1, 2, 3) at scale
    // (2, 1, 1) is stored as 2, 2, 3.
    for (vec3 p : points)
        for (int k = 0; k < 3; ++k) flat.push_back(p[k] * scale[k]);
    return std::make_unique<OwnedTriangleMeshShape>(std::move(flat), std::move(triangles));
}

}  // namespace sr
