#pragma once

#include "platform/core/Math.h"
#include "platform/core/System.h"
#include "platform/input/ButtonSet.h"
#include "platform/input/Input.h"
#include "platform/input/PointerRouter.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace sr {

class GameObject;
class World;

// Turns SDL's events (or injected ones, in headless runs and tests) into the
// per-frame state that Input reads. Events queue up between frames and are
// applied at the start of the next one, before any component runs; a second
// change of the same key, button or finger within one batch waits for the
// frame after, so every press shows as Down in one frame and Up in a later one.
class InputSystem : public System {
public:
    // Mouse movement, in pixels, that makes one unit of "Mouse X"/"Mouse Y".
    static constexpr float kMouseAxisPerPixel = 0.1f;
    // Stick travel below this reads as 0, so a resting stick does not drift.
    static constexpr float kStickDeadZone = 0.2f;

    explicit InputSystem(World& world);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Before everything else of the frame.
    int order() const override { return -1000; }
    void BeginFrame(World& world) override;

    // Drains SDL's event queue when SDL's event handling is running (a window
    // is open) and does nothing otherwise. Call once per frame, before
    // World::Frame. Closing the window asks the world to quit; Escape is an
    // ordinary key (the game's back key).
    void PumpEvents();
    // Takes one SDL event; PumpEvents calls it for each pending event.
    void HandleEvent(const SDL_Event& event);

    // Window size in pixels, for flipping y and scaling finger positions.
    // Taken from the event's window when SDL knows it; this is the fallback.
    void SetScreenSize(vec2 pixels) { screenSize_ = pixels; }
    vec2 screenSize() const { return screenSize_; }

    // --- injection: applied at the next BeginFrame, like real events -----
    void InjectKey(std::string_view name, bool down);
    void InjectMouseButton(int button, bool down);
    void InjectMousePosition(vec2 pixels);
    // Fingers: Began, then Moved (any number), then Ended or Canceled.
    void InjectTouch(int fingerId, vec2 pixels, TouchPhase phase);
    // Gamepad buttons and axes by SDL's names: "a", "start", "dpup";
    // "leftx", "lefty" (down positive, as SDL reports), "rightx", "righty",
    // "lefttrigger", "righttrigger" (-1..1).
    void InjectGamepadButton(std::string_view name, bool down);
    void InjectGamepadAxis(std::string_view name, float value);
    // A value added to a named axis ("Horizontal", "Mouse X") until changed;
    // on-screen sticks feed the axes this way.
    void InjectAxis(std::string_view axis, float value);

    // --- where 3D pointer presses go --------------------------------------
    PointerRouter& pointers() { return router_; }

    // --- where an interface element is on the screen ----------------------
    struct ElementSpot {
        vec2 centre{0, 0};           // of its rectangle, pixels, bottom-left origin
        GameObject* top = nullptr;   // what a press there reaches first: a raycast target, or nothing
    };
    // Nullopt when the element is not laid out on a canvas. The interface
    // module installs this, so scripted input can tap a widget by its path.
    using ElementLocator = std::function<std::optional<ElementSpot>(const GameObject& element)>;
    void SetElementLocator(ElementLocator locator) { locator_ = std::move(locator); }
    std::optional<ElementSpot> LocateElement(const GameObject& element) const;

    // --- read by Input ------------------------------------------------------
    const ButtonSet& keys() const { return keys_; }
    const ButtonSet& mouseButtons() const { return mouseButtons_; }
    const ButtonSet& gamepadButtons() const { return padButtons_; }
    std::int64_t frame() const { return frame_; }
    vec2 mousePosition() const { return mousePosition_; }
    vec2 mouseDelta() const { return mouseDelta_; }
    const std::vector<Touch>& touches() const { return touches_; }
    float GamepadAxis(std::string_view name) const;
    // "Horizontal", "Vertical", "Mouse X", "Mouse Y"; an unknown name logs once and reads 0.
    float Axis(std::string_view axis) const;

private:
    enum class Kind { Key, MouseButton, MousePosition, Touch, PadButton, PadAxis, VirtualAxis };
    struct Pending {
        Kind kind;
        std::string name;
        int id = 0;
        bool down = false;
        vec2 position{0, 0};
        TouchPhase phase = TouchPhase::Began;
        float value = 0;
    };
    struct Finger {
        vec2 position{0, 0};
        vec2 previous{0, 0};
        TouchPhase phase = TouchPhase::Began;
        bool changed = false;  // began or ended in this frame
    };

    // False when the event must wait for the next frame.
    bool Apply(const Pending& e);
    void BuildTouches();
    float Stick(std::string_view name) const;
    vec2 PointerDelta() const;
    void ReleaseKeys();
    void OpenGamepad(int deviceIndex);
    void CloseGamepad(int instanceId);
    int SmallFingerId(std::int64_t sdlFinger, bool release);
    vec2 WindowPixels(std::uint32_t windowId, float x, float y, bool normalised);

    World& world_;
    std::deque<Pending> pending_;
    std::int64_t frame_ = 0;
    ButtonSet keys_;
    ButtonSet mouseButtons_;
    ButtonSet padButtons_;
    std::unordered_map<std::string, float> padAxes_;
    std::unordered_map<std::string, float> virtualAxes_;
    vec2 mousePosition_{0, 0};
    vec2 previousMouse_{0, 0};
    vec2 mouseDelta_{0, 0};
    std::map<int, Finger> fingers_;
    std::vector<Touch> touches_;
    std::map<std::int64_t, int> sdlFingers_;
    vec2 screenSize_{1280, 720};
    PointerRouter router_;
    ElementLocator locator_;
    std::vector<_SDL_GameController*> gamepads_;
    bool gamepadsStarted_ = false;
    bool ownsGamepadSubsystem_ = false;
    mutable std::vector<std::string> warnedAxes_;
};

}  // namespace sr
