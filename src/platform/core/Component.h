#pragma once

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace sr {

class GameObject;
class Transform;
class World;
struct TypeInfo;
template <class T>
class TypeBuilder;

// Per-frame calls a component type overrides; a type that overrides none of
// them never enters a per-frame list and costs nothing per frame.
enum CallbackBits : unsigned {
    kCallsStart = 1u << 0,
    kCallsUpdate = 1u << 1,
    kCallsFixedUpdate = 1u << 2,
    kCallsLateUpdate = 1u << 3,
};

// A piece of behaviour or data on a game object. The engine calls the
// lifecycle in this order: Awake once when the object is first active;
// OnEnable after it and on each later enable; Start once before the first
// Update, after everything loaded with it has had Awake/OnEnable; then each
// frame FixedUpdate (per fixed step), Update and LateUpdate; OnDisable on
// disable, deactivation and before destruction; OnDestroy last.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;
    // The registered type (name, fields, operations); nullptr for a type
    // nobody registered.
    const TypeInfo* type() const { return type_; }

    // Always true for plain components; Behaviour adds a switch.
    virtual bool enabledSelf() const { return true; }
    bool isActiveAndEnabled() const { return live_; }

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;
    bool attached() const { return gameObject_ != nullptr; }

private:
    friend class World;
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    const TypeInfo* type_ = nullptr;
    unsigned callbacks_ = 0;
    int listSlot_[3] = {-1, -1, -1};
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered and not yet OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
};

// A component that can be switched on and off, and that owns timed
// sequences and timed calls.
class Behaviour : public Component {
public:
    static constexpr std::string_view kTypeName = "Behaviour";
    static void Reflect(TypeBuilder<Behaviour>& t);
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool enabledSelf() const override { return enabled_; }

    // Runs `routine` up to its first wait. It stops when this object is
    // deactivated or destroyed, or by StopCoroutine/StopAllCoroutines.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine coroutine);
    void StopAllCoroutines();

    // Calls the registered operation `method` (no argument) after `delay`
    // seconds of game time, and every `repeatRate` seconds after that when
    // repeating. Calls are dropped when the component is destroyed.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float repeatRate);
    void CancelInvoke(std::string_view method);
    void CancelInvoke();
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

protected:
    Behaviour() = default;

private:
    bool enabled_ = true;
};

// Which per-frame calls T overrides, found from the types of its members:
// an inherited override shows as a member of a class other than Component.
template <class T>
constexpr unsigned CallbacksOf() {
    unsigned bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::Start), decltype(&Component::Start)>) bits |= kCallsStart;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) bits |= kCallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        bits |= kCallsFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
        bits |= kCallsLateUpdate;
    return bits;
}

}  // namespace sr
