#include "platform/input/PointerRouter.h"

#include "platform/core/GameObject.h"
#include "platform/input/PointerListener.h"

namespace sr {

GameObject* PointerRouter::PressedObject(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it == presses_.end() ? nullptr : it->second.target.get();
}

std::vector<Ref<Component>> PointerRouter::Listeners(GameObject& object) {
    std::vector<Ref<Component>> found;
    for (const auto& c : object.components())
        if (dynamic_cast<PointerListener*>(c.get()) && c->isActiveAndEnabled()) found.emplace_back(c.get());
    return found;
}

GameObject* PointerRouter::ListeningObject(GameObject* hit) {
    // A collider often sits on a child of the model that carries the
    // behaviour, so the press climbs to the nearest object that listens.
    for (GameObject* o = hit; o; o = o->parent())
        if (!Listeners(*o).empty()) return o;
    return nullptr;
}

void PointerRouter::Send(GameObject& object, void (PointerListener::*call)(const PointerEvent&),
                         const PointerEvent& e) {
    // Listed first and re-checked per call: a listener may switch off or
    // destroy another one on the same object.
    for (const Ref<Component>& ref : Listeners(object))
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) (dynamic_cast<PointerListener*>(c)->*call)(e);
}

void PointerRouter::Route(const std::vector<Touch>& touches) {
    for (const Touch& t : touches) {
        PointerEvent e{t.fingerId, t.position, t.deltaPosition, t.position};
        if (t.phase == TouchPhase::Began) {
            presses_.erase(t.fingerId);
            if (!raycaster_ || (blocker_ && blocker_(t.position))) continue;
            GameObject* target = ListeningObject(raycaster_(t.position));
            if (!target) continue;
            presses_[t.fingerId] = Press{target, t.position};
            Send(*target, &PointerListener::OnPointerDown, e);
            continue;
        }
        auto it = presses_.find(t.fingerId);
        if (it == presses_.end()) continue;
        GameObject* target = it->second.target.get();
        e.pressPosition = it->second.pressPosition;
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            presses_.erase(it);
            if (target) Send(*target, &PointerListener::OnPointerUp, e);
        } else if (!target) {
            presses_.erase(it);
        } else if (t.phase == TouchPhase::Moved) {
            Send(*target, &PointerListener::OnDrag, e);
        }
    }
    // A pointer that vanished without an end (its finger record was dropped)
    // releases its press silently.
    for (auto it = presses_.begin(); it != presses_.end();) {
        bool present = false;
        for (const Touch& t : touches) present = present || t.fingerId == it->first;
        it = present ? std::next(it) : presses_.erase(it);
    }
}

}  // namespace sr
