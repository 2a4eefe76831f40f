#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

class SceneData;
struct TypeInfo;

// An object in a scene: a name, a tag, a layer, a transform, children and
// components. Activation and destruction go through the World, which
// delivers the lifecycle calls.
class GameObject final : public Object {
public:
    static constexpr std::string_view kTypeName = "GameObject";
    // GameObject's own operations (SetActive), so data can switch objects.
    static void Reflect(TypeBuilder<GameObject>& t);

    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    // The `id` the object had in the file it was loaded from, empty otherwise.
    std::string fileId;

    World& world() const { return world_; }
    int layer() const { return layer_; }  // 0..31
    void SetLayer(int layer);

    // A watched object tells its world (World::TakeWatchedChanges) the first
    // time after each look that its pose, its parent, its layer or the shape
    // of a collider on it changes: the physics world watches the objects
    // under its resting static colliders this way instead of comparing
    // thousands of them every step.
    bool watched() const { return watched_; }
    void SetWatched(bool watched) { watched_ = watched; }
    // Called on each such change; queues the object at most once a look.
    void NoteChanged() {
        if (watched_ && !queued_) QueueChange();
    }
    // The watcher has taken the queued change: the next one queues it again.
    void NoteChangeTaken() { queued_ = false; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }
    // Destroy has been called on it (or an ancestor); it goes at the frame's end.
    bool destroying() const { return destroying_; }

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_[index]; }
    // Moves this object under `parent` (nullptr: to its scene's roots).
    // With `worldPositionStays` the world pose is kept, else the local one.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    // A descendant by a relative path of names, "Panel/Button".
    GameObject* FindChild(std::string_view path) const;
    // The object's path from its scene root, "/GameController/Missions/Mission 3".
    std::string Path() const;
    SceneData* scene() const { return scene_; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // The first component whose registered type (or a base of it) is `typeName`.
    Component* GetComponent(std::string_view typeName) const;

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);

private:
    friend class World;
    friend class SceneData;

    void QueueChange();

    World& world_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    SceneData* scene_ = nullptr;
    int layer_ = 0;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true only once it is in a scene and every ancestor is active
    bool destroying_ = false;
    bool watched_ = false;
    bool queued_ = false;
};

}  // namespace sr

#include "platform/core/World.h"

namespace sr {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) found.push_back(t);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& c : children_)
        if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
    auto component = std::make_unique<T>();
    T* raw = component.get();
    world_.AttachComponent(*this, std::move(component), world_.types().Find<T>(), CallbacksOf<T>());
    return raw;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace sr
