#pragma once

#include "platform/core/InvokeScheduler.h"
#include "platform/core/Math.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneData.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sr {

class Behaviour;
class Component;
class FrameProfiler;
class GameObject;
class SceneManager;
class System;
class Template;

// The running game: every loaded scene and its objects, the clocks, the
// timed sequences and calls, and the frame loop that drives the lifecycle.
// One world is current at a time; static helpers (Time, MonoSingleton) read it.
class World {
public:
    World(const TypeRegistry& types, std::filesystem::path assetsRoot);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    void MakeCurrent();

    const TypeRegistry& types() const { return types_; }
    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    SceneManager& sceneManager() { return *sceneManager_; }
    const std::filesystem::path& assetsRoot() const { return assetsRoot_; }

    // One frame of `realDeltaTime` seconds: starts, fixed steps, Update,
    // timed sequences and calls, LateUpdate, drawing, end-of-frame waits,
    // scene swaps, then deferred destruction.
    void Frame(float realDeltaTime);

    // A new active object at the root of the active scene.
    GameObject& CreateGameObject(std::string name);
    // Builds a template's objects at a pose, under `parent` or at the root of
    // the active scene; nullptr (with the error logged) if it cannot be built.
    GameObject* Instantiate(const Template& source, vec3 position, quat rotation, GameObject* parent = nullptr);
    GameObject* Instantiate(const Template& source, GameObject* parent = nullptr);
    // Destroys a game object (with its children) or a component at the end of
    // the frame, or after `delay` seconds of game time.
    void Destroy(Object* target, float delay = 0);
    // Moves a root object (or the root above it) to the persistent scene,
    // which no scene change unloads.
    void DontDestroyOnLoad(GameObject& object);

    // The first component of type T on an active object, in load order.
    template <class T>
    T* FindObjectOfType() const;
    // Every component of type T on active objects, in load order. Kept per
    // type until a T is added, removed, marked for destruction, switched on
    // or off with its object, or moved in the tree, so asking every frame
    // walks the scenes only after such a change.
    template <class T>
    std::vector<T*> FindObjectsOfType() const;
    // Changes whenever an object or a component is added or removed, marked
    // for destruction, activated or deactivated, reparented, or moves between
    // scenes: a cache of what the scenes hold is good while it stays the same.
    std::uint64_t structureVersion() const { return structureVersion_; }
    // "/Root/Child/Leaf" in the loaded scenes, first match, active or not.
    GameObject* FindByPath(std::string_view path) const;
    // Visits every object of every loaded scene depth first, in load order.
    void ForEachObject(const std::function<bool(GameObject&)>& visit, bool activeOnly) const;

    const std::vector<std::unique_ptr<SceneData>>& scenes() const { return scenes_; }
    SceneData* activeScene() const { return activeScene_; }
    SceneData* persistentScene() const { return persistentScene_; }
    // The scene of DontDestroyOnLoad objects, made on first use.
    SceneData& PersistentScene();

    // Components currently in a per-frame list (FixedUpdate, Update, LateUpdate).
    std::size_t FrameListSize() const;

    // The world's instance of system T, made with T(World&) on first use.
    template <class T>
    T& GetSystem();
    // The instance if it has been made, else nullptr.
    template <class T>
    T* FindSystem() const;

    // Times every per-frame call by class from now on (nullptr: stop).
    void SetProfiler(FrameProfiler* profiler) { profiler_ = profiler; }

    // Asks the app to end the run after this frame (the game's Quit).
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // --- used by the engine's own classes ---------------------------------
    // An inert object belonging to no scene: no lifecycle call reaches it
    // until Commit puts it in a scene. Loading builds whole files this way
    // so that a file with an error never half-loads.
    std::unique_ptr<GameObject> NewStagedObject(std::string name);
    void AddStagedChild(GameObject& parent, std::unique_ptr<GameObject> child);
    // Puts staged roots into `scene` (or under `parent`) and runs Awake and
    // OnEnable on everything that is now active.
    void Commit(std::vector<std::unique_ptr<GameObject>> roots, SceneData& scene, GameObject* parent = nullptr);
    SceneData& CreateScene(std::string name, std::string path, int buildIndex);
    void SetActiveScene(SceneData& scene);
    // Destroys every object of every non-persistent scene now, with their
    // OnDisable/OnDestroy calls, and forgets those scenes.
    void UnloadNonPersistentScenes();

    void AttachComponent(GameObject& object, std::unique_ptr<Component> component, const TypeInfo* type,
                         unsigned callbacks);
    void SetActive(GameObject& object, bool active);
    void SetEnabled(Behaviour& behaviour, bool enabled);
    void SetParent(GameObject& object, GameObject* parent, bool worldPositionStays);
    // Watched objects that changed (GameObject::SetWatched), each once, in
    // the order they first changed since the last take.
    void QueueWatchedChange(ObjectId object) { watchedChanges_.push_back(object); }
    void TakeWatchedChanges(std::vector<ObjectId>& into) {
        into.clear();
        into.swap(watchedChanges_);
    }

private:
    enum List { kFixedList, kUpdateList, kLateList, kListCount };

    // A change to what FindObjectsOfType would answer for the types of
    // these components: their kept answers are dropped.
    void Touched(const Component& component);
    void Touched(const std::vector<GameObject*>& objects);
    void TouchedAll();
    template <class T>
    const std::vector<void*>& Found() const;
    void Activate(GameObject& root);
    void Deactivate(GameObject& root);
    void Enliven(Component& c);
    void Quieten(Component& c);
    void Schedule(Component& c);
    void AddToLists(Component& c);
    void RemoveFromLists(Component& c);
    void RunPendingStarts();
    void RunList(List list);
    static void RunEntry(Component& c, List list);
    void CompactLists();
    void RunDestroyQueue();
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void DestroySceneObjects(SceneData& scene);
    std::unique_ptr<GameObject> Detach(GameObject& object);

    const TypeRegistry& types_;
    std::filesystem::path assetsRoot_;
    TimeState time_;
    RoutineScheduler routines_{time_};
    InvokeScheduler invokes_{time_};
    std::unique_ptr<SceneManager> sceneManager_;

    std::vector<std::unique_ptr<SceneData>> scenes_;
    SceneData* activeScene_ = nullptr;
    SceneData* persistentScene_ = nullptr;
    int nextSceneHandle_ = 1;

    std::vector<Component*> lists_[kListCount];
    std::size_t holes_[kListCount] = {};
    std::vector<ObjectId> pendingStart_;
    struct DelayedDestroy {
        ObjectId target;
        double due;
    };
    std::vector<ObjectId> destroyQueue_;
    std::vector<ObjectId> watchedChanges_;
    std::vector<DelayedDestroy> delayedDestroy_;
    void RunSystems(void (System::*hook)(World&));
    System* FindSystem(std::type_index type) const;
    System& AddSystem(std::type_index type, std::unique_ptr<System> system);

    struct OwnedSystem {
        std::type_index type;
        std::unique_ptr<System> system;
    };
    std::vector<OwnedSystem> ownedSystems_;
    std::vector<System*> systems_;  // in run order
    bool quitRequested_ = false;
    FrameProfiler* profiler_ = nullptr;
    std::uint64_t structureVersion_ = 1;
    struct FoundOfType {
        bool fresh = false;
        bool (*holds)(const Component&) = nullptr;  // whether a component is a T
        std::vector<void*> components;              // each the T* it was found as
    };
    mutable std::unordered_map<std::type_index, FoundOfType> found_;
    mutable std::size_t freshFinds_ = 0;
    World* previous_ = nullptr;
};

}  // namespace sr

#include "platform/core/GameObject.h"

namespace sr {

template <class T>
T& World::GetSystem() {
    if (System* s = FindSystem(std::type_index(typeid(T)))) return static_cast<T&>(*s);
    return static_cast<T&>(AddSystem(std::type_index(typeid(T)), std::make_unique<T>(*this)));
}

template <class T>
T* World::FindSystem() const {
    return static_cast<T*>(FindSystem(std::type_index(typeid(T))));
}

template <class T>
const std::vector<void*>& World::Found() const {
    FoundOfType& entry = found_[std::type_index(typeid(T))];
    if (entry.fresh) return entry.components;
    entry.holds = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    entry.components.clear();
    ForEachObject(
        [&](GameObject& o) {
            for (T* t : o.GetComponents<T>()) entry.components.push_back(t);
            return true;
        },
        true);
    entry.fresh = true;
    ++freshFinds_;
    return entry.components;
}

template <class T>
T* World::FindObjectOfType() const {
    const std::vector<void*>& found = Found<T>();
    return found.empty() ? nullptr : static_cast<T*>(found.front());
}

template <class T>
std::vector<T*> World::FindObjectsOfType() const {
    const std::vector<void*>& found = Found<T>();
    std::vector<T*> out;
    out.reserve(found.size());
    for (void* t : found) out.push_back(static_cast<T*>(t));
    return out;
}

}  // namespace sr
