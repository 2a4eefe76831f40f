/*
 * Runs the frame loop and the component lifecycle over trees of game objects. A component is
 * attached, woken, made live and started before it enters the per-frame lists; Enliven, Schedule,
 * RunPendingStarts and AddToLists pass it along that path. Activate and Deactivate apply this to
 * whole subtrees, and SetActive, SetParent, Commit and the destroy code build on them. The Touched
 * calls drop cached type searches when the structure changes. Destroy only records ids, and
 * RunDestroyQueue frees their objects near the end of the frame.
 */
#include "platform/core/World.h"

#include "platform/core/Assert.h"
#include "platform/core/FrameProfiler.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/System.h"
#include "platform/core/Template.h"
#include "platform/core/ObjectBuilder.h"

#include <algorithm>

namespace sr {

namespace {
// Each world keeps the one it replaced in previous_, so a nested world can hand the role back when
// it ends.
World* gCurrent = nullptr;

// Every object of a subtree, parents before children. Lifecycle calls may
// reshape the tree, so walks collect first and check each object as they go.
void Collect(GameObject& root, std::vector<GameObject*>& out) {
    // Activate depends on this order: it reads the parent's activeInHierarchy_ after that parent
    // has been settled.
    out.push_back(&root);
    for (std::size_t i = 0; i < root.childCount(); ++i) Collect(root.child(i), out);
}
}  // namespace

World::World(const TypeRegistry& types, std::filesystem::path assetsRoot)
    : types_(types), assetsRoot_(std::move(assetsRoot)), sceneManager_(std::make_unique<SceneManager>(*this)) {
    previous_ = gCurrent;
    gCurrent = this;
}

World::~World() {
    // Persistent objects go last, as they would when the game quits.
    UnloadNonPersistentScenes();
    if (persistentScene_) DestroySceneObjects(*persistentScene_);
    // Every OnDestroy above has run by now, so those callbacks could still reach the scene manager
    // and the systems.
    sceneManager_.reset();
    // Last made, first gone: a later system may lean on an earlier one.
    systems_.clear();
    while (!ownedSystems_.empty()) ownedSystems_.pop_back();
    // If another world has become current in the meantime, it keeps the role.
    if (gCurrent == this) gCurrent = previous_;
}

World* World::Current() { return gCurrent; }
void World::MakeCurrent() { gCurrent = this; }

// ---------------------------------------------------------------- frame loop

void World::Frame(float realDeltaTime) {
    MakeCurrent();
    TimeState& t = time_;
    ++t.frameCount;
    t.unscaledDeltaTime = realDeltaTime;
    t.unscaledTime += realDeltaTime;
    // A stall advances game time by a limited amount, while the unscaled clock takes it in full.
    // If the maximum were 0.1 and timeScale 0.5, a frame of 3 seconds would move game time by
    // 0.05.
    t.deltaTime = std::min(realDeltaTime, TimeState::kMaximumDeltaTime) * t.timeScale;
    t.time += t.deltaTime;

    RunSystems(&System::BeginFrame);
    sceneManager_->PollLoads();
    // Components waiting since the last start pass get their Start before their first FixedUpdate.
    RunPendingStarts();

    t.fixedAccumulator += t.deltaTime;
    const float frameDelta = t.deltaTime;
    // What is left over carries into the next frame: with a step of 0.02, a delta of 0.05 runs two
    // steps and leaves 0.01. The small tolerance counts an accumulator that rounding left just
    // short of a full step.
    while (t.fixedAccumulator >= t.fixedDeltaTime - 1e-7) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        // Code running inside a step reads the step length as deltaTime; the frame's own value is
        // put back afterwards for Update.
        t.deltaTime = t.fixedDeltaTime;
        RunList(kFixedList);
        RunSystems(&System::FixedStep);
        t.inFixedStep = false;
        t.deltaTime = frameDelta;
    }

    // A second pass, so that components enabled during the fixed steps start before this frame's
    // Update.
    RunPendingStarts();
    RunList(kUpdateList);
    RunSystems(&System::AfterUpdate);
    routines_.ResumeAfterUpdate();
    invokes_.Run();
    RunList(kLateList);
    RunSystems(&System::AfterLateUpdate);
    routines_.ResumeEndOfFrame();
    sceneManager_->ApplyPendingSwap();
    RunDestroyQueue();
    RunSystems(&System::EndFrame);
    // Holes are closed only here, when no RunList loop is holding an index into the lists.
    CompactLists();
}

void World::RunPendingStarts() {
    // A Start may enable more components; they start in the same pass.
    for (int guard = 0; guard < 64 && !pendingStart_.empty(); ++guard) {
        // Taking the batch out lets a Start queue more components into an empty vector, which the
        // next round picks up. After 64 rounds the rest wait for the next pass, so components that
        // keep enabling each other cannot hang the frame.
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (ObjectId id : batch) {
            // The queue holds ids because a component may be gone by the time its turn comes. Only
            // Schedule fills it, and only with component ids, which is what makes the static cast
            // valid.
            auto* c = static_cast<Component*>(Object::Find(id));
            if (!c) continue;
            // Cleared even when the component is skipped below; otherwise one that was disabled
            // before its Start could never be queued again.
            c->startQueued_ = false;
            if (c->started_ || !c->live_) continue;
            c->started_ = true;
            if (c->callbacks_ & kCallsStart) c->Start();
            // Start may have disabled its own component, and such a component must stay out of the
            // lists.
            if (c->live_) AddToLists(*c);
        }
    }
}

void World::RunList(List list) {
    auto& entries = lists_[list];
    // Entries appended while running (re-enabled components) run this frame too;
    // removed ones leave a hole so indices stay valid.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Component* c = entries[i];
        if (!c) continue;
        if (!profiler_) {
            RunEntry(*c, list);
            continue;
        }
        // The class is read before the call so that the timing code has no need to touch the
        // component afterwards.
        const std::type_index type(typeid(*c));
        const auto start = FrameProfiler::Clock::now();
        RunEntry(*c, list);
        profiler_->Add(type, FrameProfiler::Clock::now() - start);
    }
}

void World::RunEntry(Component& c, List list) {
    switch (list) {
        case kFixedList: c.FixedUpdate(); break;
        case kUpdateList: c.Update(); break;
        case kLateList: c.LateUpdate(); break;
        case kListCount: break;
    }
}

// Closes the gaps in place and keeps the run order. Each listSlot_ is rewritten as its entry
// moves, because RemoveFromLists uses it as an index: [a, null, b] becomes [a, b], and b's slot
// goes from 2 to 1.
void World::CompactLists() {
    for (int l = 0; l < kListCount; ++l) {
        if (holes_[l] == 0) continue;
        auto& entries = lists_[l];
        std::size_t out = 0;
        for (Component* c : entries) {
            if (!c) continue;
            c->listSlot_[l] = static_cast<int>(out);
            entries[out++] = c;
        }
        entries.resize(out);
        holes_[l] = 0;
    }
}

// A slot of -1 means the component is not in that list, so a repeated call adds nothing. A
// component that comes back after being disabled joins at the end, not at its former place.
void World::AddToLists(Component& c) {
    static constexpr unsigned bits[kListCount] = {kCallsFixedUpdate, kCallsUpdate, kCallsLateUpdate};
    for (int l = 0; l < kListCount; ++l) {
        if (!(c.callbacks_ & bits[l]) || c.listSlot_[l] >= 0) continue;
        c.listSlot_[l] = static_cast<int>(lists_[l].size());
        lists_[l].push_back(&c);
    }
}

// Entries are blanked, not erased, because RunList may be partway through the same list. The hole
// counts tell CompactLists where there is work and let FrameListSize subtract the blanks.
void World::RemoveFromLists(Component& c) {
    for (int l = 0; l < kListCount; ++l) {
        if (c.listSlot_[l] < 0) continue;
        lists_[l][c.listSlot_[l]] = nullptr;
        c.listSlot_[l] = -1;
        ++holes_[l];
    }
}

// ----------------------------------------------------------------- lifecycle

void World::Schedule(Component& c) {
    // Start runs once in a component's life, so one that has already started goes straight back to
    // its lists. The others reach the lists through the start queue, even if they have only
    // per-frame calls and no Start.
    if (c.started_) {
        AddToLists(c);
    } else if (c.callbacks_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStart_.push_back(c.id());
    } else if (!c.callbacks_) {
        c.started_ = true;  // nothing to start and nothing per frame: costs nothing from here on
    }
}

// Awake runs once, the first time the object is active, even when the component itself is
// disabled. OnEnable runs each time the component becomes live.
void World::Enliven(Component& c) {
    if (c.destroying_ || !c.gameObject_->activeInHierarchy_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have switched the object off or destroyed the component, so both are tested
        // again.
        if (!c.gameObject_->activeInHierarchy_ || c.destroying_) return;
    }
    // If Awake enabled its own component, the nested call has already made it live and OnEnable
    // must not run twice.
    if (c.live_ || !c.enabledSelf()) return;
    c.live_ = true;
    c.OnEnable();
    if (c.live_) Schedule(c);
}

// The component is marked and taken off the lists before OnDisable runs, so a nested call returns
// at once. A Start still in the queue is left there and skipped when its turn comes.
void World::Quieten(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    RemoveFromLists(c);
    c.OnDisable();
}

void World::Activate(GameObject& root) {
    std::vector<GameObject*> objects;
    Collect(root, objects);
    // Mark the whole subtree first so every Awake sees its final activity.
    std::vector<GameObject*> woken;
    for (GameObject* o : objects) {
        bool parentActive = !o->parent_ || o->parent_->activeInHierarchy_;
        bool active = o->activeSelf_ && parentActive;
        // An object with its own flag off stays inactive, and its descendants follow, since each
        // looks at a parent settled earlier in this loop.
        if (active && !o->activeInHierarchy_) {
            o->activeInHierarchy_ = true;
            woken.push_back(o);
        }
    }
    // Cached searches are dropped before the first Awake, so an Awake that searches by type finds
    // the objects woken with it.
    Touched(woken);
    for (GameObject* o : woken) {
        // Access is by index because an Awake may add components to its object. The activity test
        // ends the loop when a callback switches the object off.
        for (std::size_t i = 0; i < o->components_.size() && o->activeInHierarchy_; ++i)
            Enliven(*o->components_[i]);
    }
}

// The whole subtree is marked inactive before any OnDisable runs. activeSelf_ is left alone, so a
// child that was on by itself comes back when its parent does.
void World::Deactivate(GameObject& root) {
    std::vector<GameObject*> objects;
    Collect(root, objects);
    std::vector<GameObject*> stopped;
    for (GameObject* o : objects) {
        if (!o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = false;
        stopped.push_back(o);
    }
    Touched(stopped);
    for (GameObject* o : stopped) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            Quieten(c);
            // Routines end when the object is deactivated. Disabling only the component goes
            // through Quieten alone and leaves them running.
            if (routines_.CountOf(c.id())) routines_.StopAll(c.id());
        }
    }
}

void World::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    if (!object.scene_) return;  // staged: lifecycle starts at Commit
    bool parentActive = !object.parent_ || object.parent_->activeInHierarchy_;
    // Under an inactive parent only the flag changes; it takes effect when the parent is
    // activated.
    if (!parentActive) return;
    if (active) Activate(object);
    else Deactivate(object);
}

// Enliven asks enabledSelf(), so the behaviour's own flag must already be set when this is called
// with true.
void World::SetEnabled(Behaviour& behaviour, bool enabled) {
    if (enabled) Enliven(behaviour);
    else Quieten(behaviour);
}

void World::AttachComponent(GameObject& object, std::unique_ptr<Component> component, const TypeInfo* type,
                            unsigned callbacks) {
    // The component lives on the heap, so this reference holds after ownership moves into the
    // vector and when that vector grows.
    Component& c = *component;
    c.gameObject_ = &object;
    c.type_ = type;
    c.callbacks_ = callbacks;
    object.components_.push_back(std::move(component));
    if (object.activeInHierarchy_) Touched(c);
    // On a staged or inactive object nothing runs yet; Activate wakes the component later.
    if (object.activeInHierarchy_) Enliven(c);
}

// ------------------------------------------------------------------ creation

std::unique_ptr<GameObject> World::NewStagedObject(std::string name) {
    return std::make_unique<GameObject>(*this, std::move(name));
}

// A parent that is itself staged has no scene, so the child's stays null until Commit sets it for
// the whole tree.
void World::AddStagedChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->parent_ = &parent;
    child->transform().NoteParentChanged();
    child->scene_ = parent.scene_;
    parent.children_.push_back(std::move(child));
}

// All roots are linked to their scene or parent before the first one wakes, so an Awake in one
// root can already reach the others. When `parent` is given, the objects take its scene and
// `scene` is not used.
void World::Commit(std::vector<std::unique_ptr<GameObject>> roots, SceneData& scene, GameObject* parent) {
    std::vector<GameObject*> committed;
    for (auto& root : roots) {
        std::vector<GameObject*> objects;
        Collect(*root, objects);
        for (GameObject* o : objects) o->scene_ = parent ? parent->scene_ : &scene;
        committed.push_back(root.get());
        if (parent) {
            root->parent_ = parent;
            root->transform().NoteParentChanged();
            parent->children_.push_back(std::move(root));
        } else {
            root->parent_ = nullptr;
            root->transform().NoteParentChanged();
            scene.roots_.push_back(std::move(root));
        }
    }
    // Awake/OnEnable of everything committed together before any Start: the
    // starts wait in pendingStart_ for the next start pass.
    for (GameObject* o : committed) {
        if (!Object::Find(o->id()) || o->destroying_) continue;
        bool parentActive = !o->parent_ || o->parent_->activeInHierarchy_;
        if (o->activeSelf_ && parentActive) Activate(*o);
    }
}

GameObject& World::CreateGameObject(std::string name) {
    auto object = NewStagedObject(std::move(name));
    GameObject& ref = *object;
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(std::move(object));
    // With no active scene, one is made on the spot, and CreateScene makes it the active one.
    SceneData& scene = activeScene_ ? *activeScene_ : CreateScene("Untitled", "", -1);
    Commit(std::move(roots), scene);
    return ref;
}

GameObject* World::Instantiate(const Template& source, GameObject* parent) {
    return Instantiate(source, source.rootPosition(), source.rootRotation(), parent);
}

GameObject* World::Instantiate(const Template& source, vec3 position, quat rotation, GameObject* parent) {
    ObjectBuilder builder(*this, sceneManager_->templates());
    std::unique_ptr<GameObject> root;
    try {
        // The tree is built outside any scene, so a failure here leaves the loaded scenes as they
        // were.
        root = builder.Build(source);
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
        return nullptr;
    }
    GameObject* raw = root.get();
    if (parent) {
        // The pose is given in world space, as the caller sees it.
        raw->parent_ = parent;
        // The parent link is borrowed so that world values can be turned into local ones: under a
        // parent at x = 10 with no rotation or scale, a world x of 12 becomes a local x of 2. It
        // is cleared again because Commit makes the real link.
        raw->transform().SetPosition(position);
        raw->transform().SetRotation(rotation);
        raw->parent_ = nullptr;
        raw->transform().NoteParentChanged();
    } else {
        raw->transform().SetLocalPosition(position);
        raw->transform().SetLocalRotation(rotation);
    }
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(std::move(root));
    // A parent passed in must already belong to a scene, because its scene_ is dereferenced here.
    SceneData& scene = parent ? *parent->scene_ : (activeScene_ ? *activeScene_ : CreateScene("Untitled", "", -1));
    // The pose is set before this call, so Awake and OnEnable see the object where it was asked
    // for.
    Commit(std::move(roots), scene, parent);
    return raw;
}

SceneData& World::CreateScene(std::string name, std::string path, int buildIndex) {
    auto scene = std::make_unique<SceneData>();
    scene->name = std::move(name);
    scene->path = std::move(path);
    scene->buildIndex = buildIndex;
    scene->handle = nextSceneHandle_++;
    SceneData& ref = *scene;
    scenes_.push_back(std::move(scene));
    if (!activeScene_) activeScene_ = &ref;
    return ref;
}

void World::SetActiveScene(SceneData& scene) { activeScene_ = &scene; }

SceneData& World::PersistentScene() {
    if (!persistentScene_) {
        persistentScene_ = &CreateScene("DontDestroyOnLoad", "", -1);
        persistentScene_->persistent = true;
        // CreateScene makes a scene active when there is none. The persistent scene gives that
        // role up, so that new objects do not land in it by default.
        if (activeScene_ == persistentScene_) activeScene_ = nullptr;
    }
    return *persistentScene_;
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // Staged objects and those already persistent are left alone.
    if (!root->scene_ || root->scene_->persistent) return;
    SceneData& persistent = PersistentScene();
    // Only the owner and the scene change. Activity stays as it was, so no OnEnable or OnDisable
    // runs.
    auto owned = Detach(*root);
    if (!owned) return;
    std::vector<GameObject*> objects;
    Collect(*owned, objects);
    for (GameObject* o : objects) o->scene_ = &persistent;
    persistent.roots_.push_back(std::move(owned));
    Touched(objects);
}

void World::SetParent(GameObject& object, GameObject* parent, bool worldPositionStays) {
    if (parent == object.parent_) return;
    // Walking up from the new parent finds `object` exactly when the move would close a loop.
    // `parent` is not null if that happens, so its name can be logged.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == &object) {
            Log::Warn("cannot move '{}' under its own descendant '{}'", object.name, parent->name);
            return;
        }
    // The world pose is read before Detach, which cuts the link to the old parent it depends on.
    vec3 position = object.transform().position();
    quat rotation = object.transform().rotation();
    // Without a new parent the object becomes a root of the scene it is already in.
    SceneData* scene = parent ? parent->scene_ : object.scene_;
    auto owned = Detach(object);
    if (!owned) return;
    std::vector<GameObject*> objects;
    Collect(*owned, objects);
    for (GameObject* o : objects) o->scene_ = scene;
    owned->parent_ = parent;
    owned->transform().NoteParentChanged();
    if (parent) parent->children_.push_back(std::move(owned));
    else if (scene) scene->roots_.push_back(std::move(owned));
    Touched(objects);
    if (worldPositionStays) {
        object.transform().SetPosition(position);
        object.transform().SetRotation(rotation);
    }
    if (!object.scene_) return;
    // Activity is settled last, so the callbacks see the new parent and the final pose.
    bool shouldBeActive = object.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (shouldBeActive && !object.activeInHierarchy_) Activate(object);
    else if (!shouldBeActive && object.activeInHierarchy_) Deactivate(object);
}

// Takes ownership away from the parent or the scene and gives it to the caller, who must store it
// or the subtree is freed. scene_ keeps its old value on every object, so callers that move the
// tree elsewhere set it themselves.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    Assert(object.parent_ || object.scene_, "an object to detach has a parent or a scene");
    if (!object.parent_ && !object.scene_) {
        Log::Error("'{}' has neither a parent nor a scene; left where it is", object.name);
        return nullptr;
    }
    auto& siblings = object.parent_ ? object.parent_->children_ : object.scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    Assert(it != siblings.end(), "an object is among its parent's children or its scene's roots");
    if (it == siblings.end()) {
        Log::Error("'{}' is missing from the objects that should own it; left where it is", object.name);
        return nullptr;
    }
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    object.parent_ = nullptr;
    object.transform().NoteParentChanged();
    return owned;
}

// --------------------------------------------------------------- destruction

void World::Destroy(Object* target, float delay) {
    if (!target) return;
    if (delay > 0) {
        // The due time is on the scaled game clock, so a timeScale of 0 holds it back. The id is
        // kept because the target may be gone before then.
        delayedDestroy_.push_back({target->id(), time_.time + delay});
        return;
    }
    if (auto* object = dynamic_cast<GameObject*>(target)) {
        if (object->destroying_) return;
        std::vector<GameObject*> objects;
        Collect(*object, objects);
        // The marks take effect at once: searches over active objects skip the subtree and a
        // second Destroy on any of its objects is ignored, although the memory lasts until the
        // queue runs.
        for (GameObject* o : objects) o->destroying_ = true;
        Touched(objects);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        if (component->destroying_) return;
        component->destroying_ = true;
        Touched(*component);
    }
    destroyQueue_.push_back(target->id());
}

void World::RunDestroyQueue() {
    for (auto it = delayedDestroy_.begin(); it != delayedDestroy_.end();) {
        if (it->due <= time_.time + 1e-9) {
            // With no delay given, Destroy only adds to destroyQueue_, so the iterator into
            // delayedDestroy_ stays valid. A target that no longer exists is ignored there.
            Destroy(Object::Find(it->target));
            it = delayedDestroy_.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more; keep going until the queue is dry.
    for (int guard = 0; guard < 64 && !destroyQueue_.empty(); ++guard) {
        auto batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (ObjectId id : batch) {
            Object* target = Object::Find(id);
            // An object may have gone with its parent earlier in the same batch.
            if (!target) continue;
            if (auto* object = dynamic_cast<GameObject*>(target)) DestroyObjectNow(*object);
            else if (auto* component = dynamic_cast<Component*>(target)) DestroyComponentNow(*component);
        }
    }
}

void World::DestroyObjectNow(GameObject& object) {
    // OnDisable runs across the whole subtree before the first OnDestroy, and nothing is freed
    // until all of them have run, so callbacks can still reach the other objects.
    if (object.activeInHierarchy_) Deactivate(object);
    std::vector<GameObject*> objects;
    Collect(object, objects);
    for (GameObject* o : objects) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroying_ = true;
            Touched(c);
            routines_.StopAll(c.id());
            invokes_.Cancel(c.id(), {});
            // OnDestroy is the counterpart of Awake, so a component that never woke gets neither.
            if (c.awoken_) c.OnDestroy();
        }
    }
    std::unique_ptr<GameObject> owned;
    if (object.parent_ || object.scene_) owned = Detach(object);
    // `owned` frees the subtree here; with no owner the caller holds it.
}

void World::DestroyComponentNow(Component& component) {
    Quieten(component);
    routines_.StopAll(component.id());
    invokes_.Cancel(component.id(), {});
    if (component.awoken_) component.OnDestroy();
    // This must come before the erase, because the cached searches test the component's type and
    // need it whole.
    Touched(component);
    auto& list = component.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void World::UnloadNonPersistentScenes() {
    // The scenes leave scenes_ before any callback runs, so a search made from OnDisable or
    // OnDestroy sees only persistent objects. Moving them out leaves null entries, which the erase
    // removes.
    std::vector<std::unique_ptr<SceneData>> doomed;
    for (auto& scene : scenes_)
        if (!scene->persistent) doomed.push_back(std::move(scene));
    std::erase(scenes_, nullptr);
    activeScene_ = nullptr;
    TouchedAll();
    for (auto& scene : doomed) DestroySceneObjects(*scene);
}

// Every object is marked before the first callback, so a Destroy on one of them from OnDisable or
// OnDestroy queues nothing. The final loop ends because DestroyObjectNow detaches each root from
// roots_.
void World::DestroySceneObjects(SceneData& scene) {
    for (auto& root : scene.roots_) {
        std::vector<GameObject*> objects;
        Collect(*root, objects);
        for (GameObject* o : objects) o->destroying_ = true;
    }
    TouchedAll();
    // OnDisable everywhere first, then OnDestroy, as the objects leave together.
    for (std::size_t i = 0; i < scene.roots_.size(); ++i)
        if (scene.roots_[i]->activeInHierarchy_) Deactivate(*scene.roots_[i]);
    while (!scene.roots_.empty()) DestroyObjectNow(*scene.roots_.front());
}

// -------------------------------------------------------------------- search

void World::Touched(const Component& component) {
    ++structureVersion_;
    // freshFinds_ counts the cached answers still valid, which spares the loop when there are
    // none. `fresh` is tested before `holds`, since the latter is null until a search has filled
    // the entry. A component also drops the answers kept for its base classes.
    if (freshFinds_ == 0) return;
    for (auto& [type, found] : found_)
        if (found.fresh && found.holds(component)) {
            found.fresh = false;
            --freshFinds_;
        }
}

void World::Touched(const std::vector<GameObject*>& objects) {
    // The version may rise several times in one call, so it is good for comparing as equal or
    // different, not for counting changes.
    ++structureVersion_;
    for (std::size_t i = 0; i < objects.size() && freshFinds_ > 0; ++i)
        for (const auto& c : objects[i]->components_) Touched(*c);
}

void World::TouchedAll() {
    ++structureVersion_;
    for (auto& [type, found] : found_) found.fresh = false;
    freshFinds_ = 0;
}

void World::ForEachObject(const std::function<bool(GameObject&)>& visit, bool activeOnly) const {
    // False from `visit` ends the entire walk. An object left out by activeOnly returns true
    // instead, which skips its subtree and goes on with the next sibling.
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        if (activeOnly && !o.activeInHierarchy_) return true;
        if (o.destroying_ && activeOnly) return true;
        if (!visit(o)) return false;
        for (std::size_t i = 0; i < o.childCount(); ++i)
            if (!walk(o.child(i))) return false;
        return true;
    };
    for (const auto& scene : scenes_)
        for (const auto& root : scene->roots_)
            if (!walk(*root)) return;
}

GameObject* World::FindByPath(std::string_view path) const {
    if (path.empty() || path.front() != '/') return nullptr;
    path.remove_prefix(1);
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    // "/Root/Child/Leaf" gives the root name "Root" and the rest "Child/Leaf"; "/Root" leaves the
    // rest empty, and the root itself is the answer.
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (const auto& scene : scenes_)
        for (const auto& root : scene->roots_) {
            if (root->name != rootName || root->destroying_) continue;
            if (rest.empty()) return root.get();
            // Several roots may share a name, so a root without the rest of the path does not end
            // the search.
            if (GameObject* found = root->FindChild(rest)) return found;
        }
    return nullptr;
}

std::size_t World::FrameListSize() const {
    std::size_t n = 0;
    for (const auto& list : lists_) n += list.size();
    // Blanked entries do not count: a list of 5 with 2 holes adds 3.
    for (std::size_t holes : holes_) n -= holes;
    return n;
}

void World::RunSystems(void (System::*hook)(World&)) {
    // By index: a hook may make another system, which grows the list.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        System* system = systems_[i];
        if (!profiler_) {
            (system->*hook)(*this);
            continue;
        }
        const auto start = FrameProfiler::Clock::now();
        (system->*hook)(*this);
        profiler_->Add(std::type_index(typeid(*system)), FrameProfiler::Clock::now() - start);
    }
}

System* World::FindSystem(std::type_index type) const {
    // The match is on the exact type, so asking for a base class does not find a system stored
    // under a derived one.
    for (const auto& owned : ownedSystems_)
        if (owned.type == type) return owned.system.get();
    return nullptr;
}

System& World::AddSystem(std::type_index type, std::unique_ptr<System> system) {
    System& added = *system;
    ownedSystems_.push_back({type, std::move(system)});
    // upper_bound puts a new system after those of equal order: with orders 0, 10 and 20, another
    // 10 goes in just before the 20. ownedSystems_ keeps the order of creation instead, which the
    // destructor needs.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), added.order(),
                               [](int order, const System* s) { return order < s->order(); });
    systems_.insert(at, &added);
    return added;
}

}  // namespace sr
