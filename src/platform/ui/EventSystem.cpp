/*
 * Turns raw pointer positions into calls on UiPointerHandler components. PointerDown finds the
 * object under the pointer, climbs to the nearest one with a live handler and records it in
 * presses_ under the pointer's id. Moves, releases and cancels look up that record and go to the
 * object first pressed, wherever the pointer is by then; without a record they do nothing. Targets
 * are held by Ref, so one destroyed in mid-press reads as null and Send skips it.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/ui/UiPointerHandler.h"
#include "platform/ui/UiSystem.h"

#include <cmath>
#include <vector>

namespace sr {

namespace {

// Returns Refs rather than plain pointers, so Send can tell when an earlier handler has destroyed
// a later one.
std::vector<Ref<Component>> Handlers(GameObject& object) {
    std::vector<Ref<Component>> found;
    for (const auto& c : object.components())
        if (c->isActiveAndEnabled() && dynamic_cast<UiPointerHandler*>(c.get())) found.emplace_back(c.get());
    return found;
}

// Handlers may deactivate or destroy things: each call checks its target again.
void Send(GameObject* object, void (UiPointerHandler::*call)(const UiPointerEvent&), const UiPointerEvent& e) {
    if (!object) return;
    for (const Ref<Component>& ref : Handlers(*object)) {
        Component* c = ref.get();
        if (c && c->isActiveAndEnabled()) (dynamic_cast<UiPointerHandler*>(c)->*call)(e);
    }
}

}  // namespace

void EventSystem::Reflect(TypeBuilder<EventSystem>& t) {
    t.field("pixelDragThreshold", &EventSystem::pixelDragThreshold_);
}

void EventSystem::OnEnable() {
    world().GetSystem<UiSystem>().AddEventSystem(*this);
}

void EventSystem::OnDisable() {
    for (auto& [id, press] : presses_) {
        if (GameObject* target = press.target.get()) {
            UiPointerEvent e{id, press.position, {0, 0}, press.pressPosition};
            Send(target, press.dragging ? &UiPointerHandler::OnEndDrag : &UiPointerHandler::OnPointerUp, e);
        }
    }
    presses_.clear();
    world().GetSystem<UiSystem>().RemoveEventSystem(*this);
}

// A press on a label inside a button reaches the button this way. Objects whose handlers are all
// disabled are passed over, and a null hit gives null.
GameObject* EventSystem::HandlerObject(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->parent())
        if (!Handlers(*o).empty()) return o;
    return nullptr;
}

GameObject* EventSystem::RaycastTarget(vec2 position) const { return world().GetSystem<UiSystem>().Raycast(position); }

GameObject* EventSystem::PressedObject(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it == presses_.end() ? nullptr : it->second.target.get();
}

bool EventSystem::IsDragging(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it != presses_.end() && it->second.dragging;
}

// Answers for where the press began, not where the pointer is now. It is also true when the object
// hit has no handler, so a plain backdrop still counts as interface.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = presses_.find(pointerId);
    return it != presses_.end() && it->second.onInterface;
}

void EventSystem::PointerDown(int pointerId, vec2 position) {
    // A second down without an up closes the old press first, so its target still gets its
    // release.
    if (presses_.count(pointerId)) PointerUp(pointerId, position);
    GameObject* hit = RaycastTarget(position);
    Press press;
    press.pressPosition = press.position = position;
    press.onInterface = hit != nullptr;
    press.target = HandlerObject(hit);
    // Stored before the call, so a handler that asks for PressedObject already sees this press.
    presses_[pointerId] = press;
    Send(press.target.get(), &UiPointerHandler::OnPointerDown, {pointerId, position, {0, 0}, position});
}

void EventSystem::PointerMove(int pointerId, vec2 position) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    Press& press = it->second;
    vec2 delta = position - press.position;
    press.position = position;
    UiPointerEvent e{pointerId, position, delta, press.pressPosition};
    GameObject* target = press.target.get();
    if (!press.dragging) {
        // Measured from the press rather than the last move, so slow small moves add up. With a
        // threshold of 10, a travel of (6, 8) gives 100 against 100 and starts the drag. That same
        // event then goes out as OnBeginDrag and OnDrag.
        vec2 travel = position - press.pressPosition;
        float threshold = static_cast<float>(pixelDragThreshold_);
        if (glm::dot(travel, travel) < threshold * threshold) return;
        press.dragging = true;
        Send(target, &UiPointerHandler::OnBeginDrag, e);
    }
    Send(press.target.get(), &UiPointerHandler::OnDrag, e);
}

void EventSystem::PointerUp(int pointerId, vec2 position) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    // A release at a new place is a last move first, so a quick flick that
    // arrives as a single up event still counts as the drag it was.
    if (position != it->second.position) PointerMove(pointerId, position);
    // Looked up again because handlers called by the move may have ended this press.
    it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    // Copied and erased before any call, so handlers find the pointer already released.
    Press press = it->second;
    presses_.erase(it);
    GameObject* target = press.target.get();
    UiPointerEvent e{pointerId, position, {0, 0}, press.pressPosition};
    Send(target, &UiPointerHandler::OnPointerUp, e);
    if (press.dragging) {
        Send(press.target.get(), &UiPointerHandler::OnEndDrag, e);
    } else if (target && HandlerObject(RaycastTarget(position)) == press.target.get()) {
        // A click needs the release to climb to the same handler object, though it may hit a
        // different child of it. The raycast runs after OnPointerUp, so whatever that handler
        // moved or hid counts.
        Send(press.target.get(), &UiPointerHandler::OnPointerClick, e);
    }
}

// Ends the press without a click, at its last known position. A drag gets OnEndDrag alone, whereas
// PointerUp sends OnPointerUp before it.
void EventSystem::PointerCancel(int pointerId) {
    auto it = presses_.find(pointerId);
    if (it == presses_.end()) return;
    Press press = it->second;
    presses_.erase(it);
    UiPointerEvent e{pointerId, press.position, {0, 0}, press.pressPosition};
    Send(press.target.get(), press.dragging ? &UiPointerHandler::OnEndDrag : &UiPointerHandler::OnPointerUp, e);
}

}  // namespace sr
