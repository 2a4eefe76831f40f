#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"

#include <functional>
#include <map>
#include <vector>

namespace sr {

class Component;
class GameObject;
class PointerListener;
struct PointerEvent;

// Sends pointer presses, drags and releases to the PointerListener
// components of the 3D object under the pointer. Which object is under a
// screen point is the app's business (the camera's ray against the physics
// colliders): it installs that as the raycaster. Without one, no 3D object
// ever receives a pointer.
class PointerRouter {
public:
    using Raycaster = std::function<GameObject*(vec2 screenPoint)>;
    using Blocker = std::function<bool(vec2 screenPoint)>;

    // The object whose collider the ray through `screenPoint` hits first, or nullptr.
    void SetRaycaster(Raycaster raycaster) { raycaster_ = std::move(raycaster); }
    // True where something drawn over the 3D scene (a UI widget) takes the
    // press instead; such a press reaches no 3D object.
    void SetBlocker(Blocker blocker) { blocker_ = std::move(blocker); }
    bool hasRaycaster() const { return static_cast<bool>(raycaster_); }

    // The object a pointer is pressed on, or nullptr.
    GameObject* PressedObject(int pointerId) const;

    // Called once per frame with the frame's touches (the mouse as finger 0).
    void Route(const std::vector<Touch>& touches);

private:
    struct Press {
        Ref<GameObject> target;
        vec2 pressPosition;
    };
    static GameObject* ListeningObject(GameObject* hit);
    static std::vector<Ref<Component>> Listeners(GameObject& object);
    static void Send(GameObject& object, void (PointerListener::*call)(const PointerEvent&), const PointerEvent& e);

    Raycaster raycaster_;
    Blocker blocker_;
    std::map<int, Press> presses_;
};

}  // namespace sr
