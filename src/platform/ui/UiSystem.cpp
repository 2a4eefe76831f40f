/*
 * Runs a world's interface each frame: it hands touches to the event system, answers which object
 * lies under a point, and fills the mesh that gets drawn. Hit tests and drawing share one
 * depth-first walk over the sorted canvases, so the graphic drawn last is also the one hit first.
 * Input reaches back into this class through two callbacks set in the constructor and cleared in
 * the destructor. Components add and remove themselves in lists of weak entries, which readers
 * check for null before use.
 */
#include "platform/ui/UiSystem.h"

#include "platform/core/GameObject.h"
#include "platform/device/Display.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DevOverlay.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiRenderer.h"

#include <algorithm>

namespace sr {

namespace {

// Visits every live graphic under a canvas in drawing order with its
// object's layout.
template <class Visit>
void Walk(GameObject& object, const UiLayout& layout, Visit& visit) {
    // An object's own graphics come before its children's, so children are drawn over their
    // parent.
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) visit(*g, layout);
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        GameObject& child = object.child(i);
        // Skipping an inactive child skips its whole subtree.
        if (!child.activeInHierarchy()) continue;
        Walk(child, RectTransform::ChildLayout(child, layout), visit);
    }
}

}  // namespace

UiSystem::UiSystem(World& world)
    : world_(world), dpi_(Display::dpi()), devOverlay_(std::make_unique<DevOverlay>(world)) {
    // Made here rather than on first read, so it is in the frame's list
    // before this system and has taken the frame's events when we look.
    InputSystem& input = world.GetSystem<InputSystem>();
    // A press on the interface never also reaches the 3D object behind it.
    input.pointers().SetBlocker([this](vec2 p) { return Raycast(p) != nullptr; });
    // The second value is whatever is top-most at the centre, so it can be another object covering
    // the element, or null.
    input.SetElementLocator([this](const GameObject& element) -> std::optional<InputSystem::ElementSpot> {
        std::optional<Rect> rect = RectTransform::ScreenRectOf(element);
        if (!rect) return std::nullopt;
        return InputSystem::ElementSpot{rect->center(), Raycast(rect->center())};
    });
}

// Both callbacks capture this object, and the renderer holds a plain pointer to the overlay, so
// all three are withdrawn before the members are destroyed.
UiSystem::~UiSystem() {
    if (InputSystem* input = world_.FindSystem<InputSystem>()) {
        input->pointers().SetBlocker(nullptr);
        input->SetElementLocator(nullptr);
    }
    if (Renderer* r = world_.FindSystem<Renderer>(); r && renderer_) r->RemoveOverlay(renderer_.get());
}

// Does nothing until an attached renderer exists; BeginFrame calls it again each frame while
// renderer_ is still null.
void UiSystem::AttachToRenderer() {
    Renderer* r = world_.FindSystem<Renderer>();
    if (!r || !r->attached()) return;
    renderer_ = std::make_unique<UiRenderer>(*this);
    r->AddOverlay(renderer_.get());
}

vec2 UiSystem::screenSize() const {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void UiSystem::BeginFrame(World& world) {
    if (!renderer_) AttachToRenderer();
    if (Input::GetKeyDown("F3")) devOverlay_->SetVisible(!devOverlay_->visible());
    // Keeps each canvas's scale current for snapshots, drawn or not.
    for (Canvas* canvas : Canvases()) canvas->RootLayout(screenSize());
    EventSystem* events = eventSystem();
    if (!events) return;
    const InputSystem& input = world.GetSystem<InputSystem>();
    // The event system is looked up again after each touch: if a handler disables the current one,
    // the remaining touches go to the next live one.
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
            case TouchPhase::Began: events->PointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: events->PointerMove(t.fingerId, t.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: events->PointerUp(t.fingerId, t.position); break;
            case TouchPhase::Canceled: events->PointerCancel(t.fingerId); break;
        }
        // A handler may have switched the event system off.
        if (!(events = eventSystem())) return;
    }
}

void UiSystem::SetScreen(vec2 pixels, float dpi) {
    // The casts drop fractions: a width of 1080.9 becomes 1080.
    Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
    dpi_ = dpi;
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<const Entry*> live;
    for (const Entry& e : canvases_)
        if (Canvas* c = e.canvas.get(); c && c->IsRootCanvas()) live.push_back(&e);
    // The sort must be stable, since equal orders keep their place in canvases_: A, B, C with
    // orders 1, 0, 1 come out as B, A, C.
    std::stable_sort(live.begin(), live.end(), [](const Entry* a, const Entry* b) {
        return a->canvas->sortingOrder < b->canvas->sortingOrder;
    });
    std::vector<Canvas*> out;
    for (const Entry* e : live) out.push_back(e->canvas.get());
    return out;
}

EventSystem* UiSystem::eventSystem() const {
    for (const Ref<EventSystem>& e : eventSystems_)
        if (EventSystem* system = e.get()) return system;
    return nullptr;
}

GameObject* UiSystem::Raycast(vec2 point) const {
    GameObject* top = nullptr;
    auto visit = [&](Graphic& g, const UiLayout& layout) {
        // Each later match replaces the earlier one, so the last drawn wins; a graphic that is no
        // raycast target lets the point through to those beneath.
        if (g.raycastTarget && layout.Contains(point)) top = &g.gameObject();
    };
    for (Canvas* canvas : Canvases()) Walk(canvas->gameObject(), canvas->RootLayout(screenSize()), visit);
    return top;
}

void UiSystem::BuildMesh(UiMesh& mesh) const {
    auto visit = [&](Graphic& g, const UiLayout& layout) {
        mesh.SetTurn(layout.turn);
        g.AddTo(mesh, layout);
    };
    for (Canvas* canvas : Canvases()) Walk(canvas->gameObject(), canvas->RootLayout(screenSize()), visit);
    // Without this reset, anything the caller adds to the mesh afterwards would keep the last
    // graphic's turn.
    mesh.SetTurn({});
}

void UiSystem::AddCanvas(Canvas& canvas) {
    // Removing first prevents duplicates and moves a canvas added again to the end, behind its
    // equals in sorting order.
    RemoveCanvas(canvas);
    canvases_.push_back({&canvas, nextSerial_++});
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    // Entries whose canvas is gone are swept out here as well.
    std::erase_if(canvases_, [&](const Entry& e) { return !e.canvas || e.canvas.get() == &canvas; });
}

void UiSystem::AddEventSystem(EventSystem& system) {
    RemoveEventSystem(system);
    eventSystems_.emplace_back(&system);
}

void UiSystem::RemoveEventSystem(EventSystem& system) {
    std::erase_if(eventSystems_, [&](const Ref<EventSystem>& e) { return !e || e.get() == &system; });
}

}  // namespace sr
