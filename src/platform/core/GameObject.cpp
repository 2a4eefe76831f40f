/*
 * Gives scene objects their tree lookups and hands activation, reparenting and component
 * attachment to the World. FindChild and Path walk the child and parent links directly, and the
 * child and component lookups pass over whatever is being destroyed. A layer change goes through
 * NoteChanged, which reaches QueueChange only while the object is watched and not yet queued.
 */
#include "platform/core/GameObject.h"

#include "platform/core/TypeRegistry.h"

namespace sr {

GameObject::GameObject(World& world, std::string name) : name(std::move(name)), world_(world), transform_(*this) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing below outlives its parent.
    children_.clear();
    components_.clear();
}

void GameObject::Reflect(TypeBuilder<GameObject>& t) { t.method("SetActive", &GameObject::SetActive); }

void GameObject::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    NoteChanged();
}

void GameObject::QueueChange() {
    queued_ = true;
    world_.QueueWatchedChange(id());
}

void GameObject::SetActive(bool active) { world_.SetActive(*this, active); }

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    world_.SetParent(*this, parent, worldPositionStays);
}

GameObject* GameObject::FindChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->name != head || c->destroying_) continue;
        if (slash == std::string_view::npos) return c.get();
        // A failed descent goes on to the next sibling: with two children named "Panel", of which
        // only the second holds "Button", "Panel/Button" is still found.
        if (GameObject* found = c->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::string GameObject::Path() const {
    std::string path = "/" + name;
    for (const GameObject* p = parent_; p; p = p->parent_) path = "/" + p->name + path;
    return path;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (!c->destroying_ && c->type() && c->type()->IsA(typeName)) return c.get();
    return nullptr;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) return nullptr;
    auto component = type.create();
    // Taken before the move below, which leaves `component` null.
    Component* raw = component.get();
    world_.AttachComponent(*this, std::move(component), &type, type.callbacks);
    return raw;
}

}  // namespace sr
