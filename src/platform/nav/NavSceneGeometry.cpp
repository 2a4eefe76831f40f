#include "platform/nav/NavSceneGeometry.h"

#include "platform/core/DataError.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/geometry/MeshLibrary.h"
#include "platform/geometry/Primitives.h"
#include "platform/nav/NavigationStatic.h"

#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>

namespace sr {
namespace {

std::optional<Json> FieldOf(const Component& component, std::string_view name, const TypeRegistry& types) {
    const TypeInfo* type = component.type();
    const FieldInfo* field = type ? type->FindField(name) : nullptr;
    if (!field || !field->write) return std::nullopt;
    return field->write(type->self(const_cast<Component*>(&component)), types);
}

float FloatOf(const Component& c, std::string_view name, float fallback, const TypeRegistry& types) {
    std::optional<Json> v = FieldOf(c, name, types);
    return v && v->is_number() ? v->get<float>() : fallback;
}

vec3 Vec3Of(const Component& c, std::string_view name, vec3 fallback, const TypeRegistry& types) {
    std::optional<Json> v = FieldOf(c, name, types);
    if (!v || !v->is_array() || v->size() != 3) return fallback;
    for (const Json& e : *v)
        if (!e.is_number()) return fallback;
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
}

// A MeshCollider's inline triangles: `vertices` as [x, y, z] lists and
// `indices` three per triangle. False when it has none.
bool AddInlineMesh(const Component& c, const glm::mat4& toWorld, const TypeRegistry& types, NavInputGeometry& out) {
    std::optional<Json> vertices = FieldOf(c, "vertices", types), indices = FieldOf(c, "indices", types);
    if (!vertices || !indices || !vertices->is_array() || !indices->is_array() || vertices->empty()) return false;
    std::vector<vec3> positions;
    for (const Json& v : *vertices) {
        if (!v.is_array() || v.size() != 3) return false;
        positions.emplace_back(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
    }
    std::vector<std::uint32_t> triangles;
    for (const Json& i : *indices) {
        if (!i.is_number_integer() || i.get<long long>() < 0) return false;
        triangles.push_back(i.get<std::uint32_t>());
    }
    out.AddTriangles(positions, triangles, toWorld);
    return true;
}

bool IsTrigger(const Component& c, const TypeRegistry& types) {
    std::optional<Json> v = FieldOf(c, "isTrigger", types);
    return v && v->is_boolean() && v->get<bool>();
}

// A city repeats its collider sizes over and over: each box is made once a
// gathering, not once a collider. Keyed by the size's exact bits, so a box
// is the very one Primitives::Box would make for it.
class BoxShapes {
public:
    const MeshData& Of(vec3 size) {
        const Key key{std::bit_cast<std::uint32_t>(size.x), std::bit_cast<std::uint32_t>(size.y),
                      std::bit_cast<std::uint32_t>(size.z)};
        auto found = boxes_.find(key);
        if (found == boxes_.end()) found = boxes_.emplace(key, Primitives::Box(size)).first;
        return found->second;
    }

private:
    using Key = std::array<std::uint32_t, 3>;
    std::map<Key, MeshData> boxes_;
};

void AddBox(vec3 center, vec3 size, const glm::mat4& toWorld, NavInputGeometry& out, BoxShapes& boxes) {
    out.AddMesh(boxes.Of(glm::abs(size)), glm::translate(toWorld, center));
}

void AddNamedMesh(const GameObject& object, std::string_view component, std::string_view mesh,
                  const glm::mat4& toWorld, NavInputGeometry& out) {
    // A city names the same few meshes hundreds of times: share them.
    try {
        out.AddMesh(*MeshLibrary::Shared(mesh), toWorld);
    } catch (const DataError& e) {
        Log::Warn("{}: {} left out of the navmesh: {}", object.Path(), component, e.what());
    }
}

// Each shape the object gives; under an obstacle-only marker each is also
// a solid, so the ground it covers is cut from the navmesh.
void AddShapes(const GameObject& object, const glm::mat4& toWorld, NavInputGeometry& out, bool renderers,
               bool solids, BoxShapes& boxes) {
    const TypeRegistry& types = object.world().types();
    bool solid = false;
    const Component* renderer = nullptr;
    for (const auto& owned : object.components()) {
        const Component& c = *owned;
        if (!c.type() || !c.enabledSelf()) continue;
        const TypeInfo& type = *c.type();
        if (type.IsA("MeshRenderer")) {
            renderer = &c;
            continue;
        }
        const bool box = type.IsA("BoxCollider"), sphere = type.IsA("SphereCollider");
        const bool capsule = type.IsA("CapsuleCollider"), mesh = type.IsA("MeshCollider");
        if (!(box || sphere || capsule || mesh) || IsTrigger(c, types)) continue;
        solid = true;
        const std::size_t firstVertex = out.vertices.size();
        const vec3 center = Vec3Of(c, "center", vec3(0), types);
        if (box) {
            AddBox(center, Vec3Of(c, "size", vec3(1), types), toWorld, out, boxes);
        } else if (sphere) {
            AddBox(center, vec3(2 * FloatOf(c, "radius", 0.5f, types)), toWorld, out, boxes);
        } else if (capsule) {
            const float r = FloatOf(c, "radius", 0.5f, types);
            const float h = std::max(FloatOf(c, "height", 2, types), 2 * r);
            vec3 size(2 * r);
            size[std::clamp(static_cast<int>(FloatOf(c, "direction", 1, types)), 0, 2)] = h;
            AddBox(center, size, toWorld, out, boxes);
        } else if (!AddInlineMesh(c, toWorld, types, out)) {
            std::optional<Json> name = FieldOf(c, "mesh", types);
            if (name && name->is_string() && !name->get<std::string>().empty())
                AddNamedMesh(object, type.name, name->get<std::string>(), toWorld, out);
        }
        if (solids) out.AddSolid(firstVertex);
    }
    if (!solid && renderer && renderers)
        if (std::optional<Json> name = FieldOf(*renderer, "mesh", types); name && name->is_string()) {
            const std::size_t firstVertex = out.vertices.size();
            AddNamedMesh(object, "MeshRenderer", name->get<std::string>(), toWorld, out);
            if (solids) out.AddSolid(firstVertex);
        }
}

// Whether an object is a body that physics moves: its pose drifts as it
// settles, so it is baked where its marker found it.
bool MovingBody(const GameObject& object) {
    const TypeRegistry& types = object.world().types();
    for (const auto& c : object.components())
        if (c->type() && c->type()->IsA("Rigidbody")) {
            const std::optional<Json> kinematic = FieldOf(*c, "isKinematic", types);
            return !(kinematic && kinematic->is_boolean() && kinematic->get<bool>());
        }
    return false;
}

// The marker an object's own components hold, if one is enabled.
const NavigationStatic* OwnMarker(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* marker = dynamic_cast<const NavigationStatic*>(c.get()); marker && marker->enabled()) return marker;
    return nullptr;
}

glm::mat4 LocalMatrix(const Transform& t) {
    return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(glm::mat4(1.0f), t.localScale());
}

// Down from a root, each object with the nearest enabled marker on it or
// above it and its world matrix worked out from its parent's, so a city of
// thousands of objects is walked once. Read from the objects' own switches
// rather than activeInHierarchy so that a query made while a scene is
// still being switched on sees the whole scene.
void Visit(const GameObject& object, const glm::mat4& parentToWorld, const NavigationStatic* marker,
           NavInputGeometry& out, BoxShapes& boxes) {
    if (!object.activeSelf()) return;
    const NavigationStatic* own = OwnMarker(object);
    if (own) marker = own;
    const glm::mat4 toWorld = own && MovingBody(object) ? own->enabledPose() : parentToWorld * LocalMatrix(object.transform());
    if (marker) {
        const std::size_t first = out.triangleCount();
        AddShapes(object, toWorld, out, marker->renderers, !marker->walkable, boxes);
        out.SetArea(first, marker->walkable ? static_cast<std::uint8_t>(marker->area()) : NavInputGeometry::kObstacle);
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) Visit(object.child(i), toWorld, marker, out, boxes);
}

}  // namespace

void NavSceneGeometry::AddObject(const GameObject& object, NavInputGeometry& out, bool renderers) {
    BoxShapes boxes;
    AddShapes(object, object.transform().localToWorldMatrix(), out, renderers, false, boxes);
}

NavInputGeometry NavSceneGeometry::Collect(const World& world) {
    NavInputGeometry out;
    BoxShapes boxes;
    for (const auto& scene : world.scenes())
        for (const auto& root : scene->roots()) Visit(*root, glm::mat4(1.0f), nullptr, out, boxes);
    return out;
}

}  // namespace sr
