/*
 * Writes the state of the world as one JSON tree, walking from scenes to root objects and
 * recursively down through components and children. Field values go through the write functions
 * registered with each component's type, so that registration decides what a component shows.
 */
#include "platform/core/Snapshot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/SceneData.h"
#include "platform/core/World.h"

namespace sr {

namespace {

Json WriteComponent(const Component& c, const TypeRegistry& types) {
    Json fields = Json::object();
    // A component without type information is still listed, as "?" with no fields, so its place in
    // the list is kept.
    const TypeInfo* type = c.type();
    if (type) {
        // The registered accessors take the derived object, not the Component base.
        const void* self = type->self(const_cast<Component*>(&c));
        for (const FieldInfo& f : type->fields) fields[f.name] = f.write(self, types);
    }
    return {{"type", type ? type->name : "?"}, {"enabled", c.enabledSelf()}, {"fields", std::move(fields)}};
}

// Matches what a scene file may build; deeper objects can only come from
// parenting at run time, and the writer recurses.
constexpr int kMaxDepth = ObjectBuilder::kMaxDepth;

// Roots have depth 1. If the limit were 3, a root, its child and its grandchild would be written,
// and anything below the grandchild dropped with a warning.
Json WriteObject(const GameObject& o, const TypeRegistry& types, int depth) {
    Json components = Json::array();
    for (const auto& c : o.components()) components.push_back(WriteComponent(*c, types));
    Json children = Json::array();
    if (depth < kMaxDepth) {
        for (std::size_t i = 0; i < o.childCount(); ++i) children.push_back(WriteObject(o.child(i), types, depth + 1));
    } else if (o.childCount() > 0) {
        Log::Warn("snapshot: the children of '{}' are left out, being more than {} levels deep", o.name, kMaxDepth);
    }
    const Transform& t = o.transform();
    // An object without a file id gets a JSON null, so the key is present either way.
    return {{"id", o.fileId.empty() ? Json() : Json(o.fileId)},
            {"name", o.name},
            {"tag", o.tag},
            {"layer", o.layer()},
            {"activeSelf", o.activeSelf()},
            {"activeInHierarchy", o.activeInHierarchy()},
            {"position", FieldType<vec3>::Write(t.position(), types)},
            {"rotation", FieldType<vec3>::Write(t.eulerAngles(), types)},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}

}  // namespace

Json WriteSnapshot(const World& world) {
    const TypeRegistry& types = world.types();
    Json objects = Json::array();
    Json persistent = Json::array();
    for (const auto& scene : world.scenes()) {
        // Objects that outlive scene changes are listed apart from those of the loaded scenes.
        Json& out = scene->persistent ? persistent : objects;
        for (const auto& root : scene->roots()) out.push_back(WriteObject(*root, types, 1));
    }
    const TimeState& clock = world.time();
    const SceneData* active = world.activeScene();
    // With no active scene the name is null rather than an empty string.
    return {{"scene", active ? Json(active->name) : Json()},
            {"frame", clock.frameCount},
            {"time", clock.time},
            {"timeScale", clock.timeScale},
            {"objects", std::move(objects)},
            {"persistent", std::move(persistent)}};
}

}  // namespace sr
