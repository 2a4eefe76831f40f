/*
 * Gives components access to their game object's data and hands a behaviour's timed work to the
 * world. The accessors go through the owning object's pointer, so they may be used only once the
 * component is attached. Sequences and delayed calls are kept by the world under the component's
 * id.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace sr {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name; }
const std::string& Component::tag() const { return gameObject_->tag; }
bool Component::CompareTag(std::string_view other) const { return gameObject_->tag == other; }

Behaviour::~Behaviour() = default;

// Registers the setter instead of the raw flag, so a write through the property also takes the
// SetEnabled path.
void Behaviour::Reflect(TypeBuilder<Behaviour>& t) {
    t.property("enabled", &Behaviour::enabled, &Behaviour::SetEnabled);
}

// Before attachment there is no world to tell, so only the flag is stored. It is set before the
// world is called, so enabledSelf already gives the new value there.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (attached()) world().SetEnabled(*this, enabled);
}

// Only the object's active state counts: a disabled behaviour on an active object can still start
// a sequence. A refused start returns an empty handle.
Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject().activeInHierarchy()) {
        Log::Warn("'{}' cannot start a timed sequence while its object is inactive", name());
        return {};
    }
    return world().routines().Start(id(), std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine coroutine) { world().routines().Stop(coroutine); }
void Behaviour::StopAllCoroutines() { world().routines().StopAll(id()); }

void Behaviour::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, 0); }

// The name is checked now so that a wrong one warns at the call site. A repeat rate of 0, as
// passed by Invoke, means a single call.
void Behaviour::InvokeRepeating(std::string_view method, float delay, float repeatRate) {
    if (!type() || !type()->FindMethod(method)) {
        Log::Warn("'{}' has no operation '{}' to call later", type() ? type()->name : name(), method);
        return;
    }
    world().invokes().Add(id(), std::string(method), delay, repeatRate);
}

void Behaviour::CancelInvoke(std::string_view method) { world().invokes().Cancel(id(), method); }
void Behaviour::CancelInvoke() { world().invokes().Cancel(id(), {}); }
bool Behaviour::IsInvoking(std::string_view method) const { return world().invokes().IsPending(id(), method); }
bool Behaviour::IsInvoking() const { return world().invokes().IsPending(id(), {}); }

}  // namespace sr
