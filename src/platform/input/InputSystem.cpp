/*
 * Input arrives as entries in one first-in, first-out queue, filled by the Inject calls, and SDL's
 * key, mouse, touch and gamepad events are translated into those same calls. BeginFrame drains the
 * queue into the held keys, buttons, axes and fingers, derives movement and the touch list from
 * them, and hands the touches to the pointer router. An entry that would change the same control
 * twice in one frame stays at the head of the queue and holds back everything behind it. Window
 * size, quit requests and the opening or closing of gamepads bypass the queue and act while events
 * are pumped, which is why pumping comes before the frame.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

// SDL numbers the buttons left, middle, right, while the game uses left, right, middle. Other
// buttons give -1, which HandleEvent drops.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Two keys for the same direction count once, so holding both is no faster than holding one.
float Held(const ButtonSet& keys, std::string_view a, std::string_view b) {
    return keys.Held(a) || keys.Held(b) ? 1.0f : 0.0f;
}

}  // namespace

InputSystem::InputSystem(World& world) : world_(world) {}

InputSystem::~InputSystem() {
    // SDL_Quit closes every controller itself; closing them again after it
    // would touch freed memory, so only close while the subsystem still runs.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    for (SDL_GameController* c : gamepads_) SDL_GameControllerClose(c);
    // Ends the subsystem only when PumpEvents started it; otherwise whoever did start it still has
    // the use of it.
    if (ownsGamepadSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void InputSystem::BeginFrame(World&) {
    // Button changes are stamped with this number, so it must advance before the queue is applied,
    // or last frame's Down and Up would still hold.
    ++frame_;
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = it->second;
        // A finger that ended stayed listed for one frame so that its end could be seen; now its
        // record goes.
        if (f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled) {
            it = fingers_.erase(it);
            continue;
        }
        f.phase = TouchPhase::Stationary;
        f.previous = f.position;
        f.changed = false;
        ++it;
    }
    // The queue is drained strictly from the front and stops at the first entry that must wait, so
    // order is kept across controls. A press, release and press of one key queued together take
    // three frames.
    previousMouse_ = mousePosition_;
    while (!pending_.empty() && Apply(pending_.front())) pending_.pop_front();
    mouseDelta_ = mousePosition_ - previousMouse_;
    // Runs after the whole batch, so several moves become one. A finger that began or ended keeps
    // that phase, and one that returned to its starting point stays Stationary.
    for (auto& [id, f] : fingers_)
        if (f.phase == TouchPhase::Stationary && f.position != f.previous) f.phase = TouchPhase::Moved;
    BuildTouches();
    router_.Route(touches_);
}

bool InputSystem::Apply(const Pending& e) {
    auto button = [&](ButtonSet& set) {
        // Only a real change waits; an entry repeating the current state goes through at once.
        if (set.Held(e.name) != e.down && set.ChangedIn(e.name, frame_)) return false;
        set.Set(e.name, e.down, frame_);
        return true;
    };
    switch (e.kind) {
        case Kind::Key: return button(keys_);
        case Kind::MouseButton: return button(mouseButtons_);
        case Kind::PadButton: return button(padButtons_);
        case Kind::MousePosition: mousePosition_ = e.position; return true;
        case Kind::PadAxis: padAxes_[e.name] = e.value; return true;
        case Kind::VirtualAxis: virtualAxes_[e.name] = e.value; return true;
        case Kind::Touch: break;
    }
    auto it = fingers_.find(e.id);
    switch (e.phase) {
        case TouchPhase::Began:
            // When a finger's end and a new start with the same id share a batch, the start waits
            // until the ended record has been shown and erased.
            if (it != fingers_.end() && it->second.changed) return false;
            fingers_[e.id] = Finger{e.position, e.position, TouchPhase::Began, true};
            return true;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Moves for an unknown or ended finger are used up without effect. The phase is left
            // alone here, so a finger that began in this frame still reads Began, at its newest
            // position.
            if (it != fingers_.end() && it->second.phase != TouchPhase::Ended &&
                it->second.phase != TouchPhase::Canceled)
                it->second.position = e.position;
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // Nothing to end, so the entry is consumed; returning false would leave it blocking
            // the head of the queue.
            if (it == fingers_.end()) return true;
            // A tap shorter than a frame is still seen as Began in one frame and Ended in a later
            // one.
            if (it->second.changed) return false;
            it->second.position = e.position;
            it->second.phase = e.phase;
            it->second.changed = true;
            return true;
    }
    return true;
}

void InputSystem::BuildTouches() {
    touches_.clear();
    // The map is ordered by id, so the touches come out lowest finger first, which PointerDelta
    // relies on.
    for (const auto& [id, f] : fingers_) {
        vec2 delta = f.phase == TouchPhase::Began ? vec2(0) : f.position - f.previous;
        touches_.push_back(Touch{id, f.position, delta, f.phase});
    }
    // Any finger record, even one ending in this frame, keeps the mouse out of the list, so id 0
    // cannot appear twice.
    if (!fingers_.empty()) return;
    // No touch screen in use: the left mouse button is finger 0.
    bool down = mouseButtons_.Down("0", frame_);
    bool up = mouseButtons_.Up("0", frame_);
    if (!down && !up && !mouseButtons_.Held("0")) return;
    TouchPhase phase = down ? TouchPhase::Began
                       : up ? TouchPhase::Ended
                            : (mouseDelta_ != vec2(0) ? TouchPhase::Moved : TouchPhase::Stationary);
    touches_.push_back(Touch{0, mousePosition_, down ? vec2(0) : mouseDelta_, phase});
}

float InputSystem::GamepadAxis(std::string_view name) const {
    // Names are normalised as in InjectGamepadAxis, so both sides use the same key. An axis that
    // has not reported yet reads 0.
    auto it = padAxes_.find(ButtonSet::Normalise(name));
    return it == padAxes_.end() ? 0.0f : it->second;
}

float InputSystem::Stick(std::string_view name) const {
    float v = GamepadAxis(name);
    float magnitude = std::abs(v);
    if (magnitude < kStickDeadZone) return 0;
    // Rescales the travel beyond the dead zone to start from 0 instead of jumping: 0.2 gives 0,
    // 0.6 gives 0.4 / 0.8 = 0.5, and -1 gives -1.
    return std::copysign((std::min(magnitude, 1.0f) - kStickDeadZone) / (1.0f - kStickDeadZone), v);
}

vec2 InputSystem::PointerDelta() const {
    // On a touch screen the first finger is the pointer.
    if (!fingers_.empty() && !touches_.empty()) return touches_.front().deltaPosition;
    return mouseDelta_;
}

float InputSystem::Axis(std::string_view axis) const {
    // Injected axis names are matched exactly, without normalising.
    auto it = virtualAxes_.find(std::string(axis));
    float extra = it == virtualAxes_.end() ? 0.0f : it->second;
    // Opposite keys cancel out, and the clamp keeps key, stick and injected value together within
    // one unit. D held with the stick at -0.6 gives 1 - 0.5 = 0.5.
    if (axis == "Horizontal")
        return std::clamp(Held(keys_, "d", "right") - Held(keys_, "a", "left") + Stick("leftx") + extra, -1.0f, 1.0f);
    // SDL's sticks read positive downwards; the game's "Vertical" is positive forwards.
    if (axis == "Vertical")
        return std::clamp(Held(keys_, "w", "up") - Held(keys_, "s", "down") - Stick("lefty") + extra, -1.0f, 1.0f);
    // The mouse axes are not clamped, since they measure movement: 25 pixels in a frame read as
    // 2.5.
    if (axis == "Mouse X") return PointerDelta().x * kMouseAxisPerPixel + Stick("rightx") + extra;
    if (axis == "Mouse Y") return PointerDelta().y * kMouseAxisPerPixel - Stick("righty") + extra;
    // A name outside the four built-in ones is still valid once something has injected a value for
    // it.
    if (it != virtualAxes_.end()) return extra;
    if (std::find(warnedAxes_.begin(), warnedAxes_.end(), axis) == warnedAxes_.end()) {
        warnedAxes_.emplace_back(axis);
        Log::Warn("input: no axis named \"{}\" (known: Horizontal, Vertical, Mouse X, Mouse Y)", axis);
    }
    return 0;
}

std::optional<InputSystem::ElementSpot> InputSystem::LocateElement(const GameObject& element) const {
    return locator_ ? locator_(element) : std::nullopt;
}

void InputSystem::InjectKey(std::string_view name, bool down) {
    pending_.push_back(Pending{Kind::Key, ButtonSet::Normalise(name), 0, down});
}

void InputSystem::InjectMouseButton(int button, bool down) {
    // The button number is stored as text, so the left button is "0", the name BuildTouches asks
    // for.
    pending_.push_back(Pending{Kind::MouseButton, std::to_string(button), button, down});
}

void InputSystem::InjectMousePosition(vec2 pixels) {
    Pending e{Kind::MousePosition, {}};
    e.position = pixels;
    pending_.push_back(e);
}

void InputSystem::InjectTouch(int fingerId, vec2 pixels, TouchPhase phase) {
    Pending e{Kind::Touch, {}, fingerId};
    e.position = pixels;
    e.phase = phase;
    pending_.push_back(e);
}

void InputSystem::InjectGamepadButton(std::string_view name, bool down) {
    pending_.push_back(Pending{Kind::PadButton, ButtonSet::Normalise(name), 0, down});
}

void InputSystem::InjectGamepadAxis(std::string_view name, float value) {
    Pending e{Kind::PadAxis, ButtonSet::Normalise(name)};
    e.value = std::clamp(value, -1.0f, 1.0f);
    pending_.push_back(e);
}

void InputSystem::InjectAxis(std::string_view axis, float value) {
    Pending e{Kind::VirtualAxis, std::string(axis)};
    e.value = value;
    pending_.push_back(e);
}

void InputSystem::PumpEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    if (!gamepadsStarted_) {
        // Set before the attempt, so a failure is logged once and not retried every frame.
        gamepadsStarted_ = true;
        if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
            // Someone else started it: the devices already known get no
            // "added" event, so open them now.
            for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenGamepad(i);
        } else if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            ownsGamepadSubsystem_ = true;
        } else {
            Log::Warn("input: no gamepad support ({})", SDL_GetError());
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
}

void InputSystem::ReleaseKeys() {
    // Releases are queued like any other key event, so they show as Up in a coming frame.
    for (const std::string& name : keys_.HeldNames()) InjectKey(name, false);
    // A press still in the queue is not held yet and needs its own release behind it. The loop
    // walks a copy because InjectKey appends to pending_, which would invalidate its iterators.
    for (const Pending& e : std::vector<Pending>(pending_.begin(), pending_.end()))
        if (e.kind == Kind::Key && e.down) InjectKey(e.name, false);
}

vec2 InputSystem::WindowPixels(std::uint32_t windowId, float x, float y, bool normalised) {
    if (SDL_WasInit(SDL_INIT_VIDEO))
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window, &w, &h);
            // The size is remembered, so later events whose window cannot be found use the last
            // known one.
            if (w > 0 && h > 0) screenSize_ = vec2(w, h);
        }
    // SDL's y runs downwards. In a 1280 x 720 window a finger at (0.5, 0.25) becomes (640, 540),
    // while a mouse at row 0 becomes 719 and at row 719 becomes 0.
    if (normalised) return vec2(x * screenSize_.x, (1.0f - y) * screenSize_.y);
    return vec2(x, screenSize_.y - 1.0f - y);
}

int InputSystem::SmallFingerId(std::int64_t sdlFinger, bool release) {
    // SDL's finger ids are large and arbitrary; the game counts fingers from
    // 0, reusing the lowest number free.
    int id = 0;
    if (auto it = sdlFingers_.find(sdlFinger); it != sdlFingers_.end()) {
        id = it->second;
    } else {
        // Tries 0, 1, 2 and so on until no active finger has that number; with 0 and 2 in use the
        // result is 1. The break skips the increment, so id stays on the free number.
        for (bool taken = true; taken; ++id) {
            taken = false;
            for (const auto& [sdl, small] : sdlFingers_) taken = taken || small == id;
            if (!taken) break;
        }
        sdlFingers_[sdlFinger] = id;
    }
    // The number is freed but still returned for the closing event. A new finger may take it
    // within the same batch, and Apply then delays its start.
    if (release) sdlFingers_.erase(sdlFinger);
    return id;
}

void InputSystem::OpenGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad opened at startup may also be announced by an event; this keeps it from being listed
    // twice.
    for (SDL_GameController* c : gamepads_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == instance) return;
    if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
        gamepads_.push_back(c);
        const char* name = SDL_GameControllerName(c);
        Log::Info("input: gamepad \"{}\" connected", name ? name : "unnamed");
    } else {
        Log::Warn("input: cannot open gamepad {} ({})", deviceIndex, SDL_GetError());
    }
}

void InputSystem::CloseGamepad(int instanceId) {
    for (auto it = gamepads_.begin(); it != gamepads_.end(); ++it)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == instanceId) {
            SDL_GameControllerClose(*it);
            gamepads_.erase(it);
            Log::Info("input: gamepad disconnected");
            // The erase invalidated the iterator, so the loop has to stop here.
            break;
        }
    // An unplugged pad must not leave a button held or a stick pushed.
    for (const std::string& name : padButtons_.HeldNames()) InjectGamepadButton(name, false);
    // Button and axis state is shared by all pads, so this also resets what another connected pad
    // is holding.
    for (const auto& [name, value] : padAxes_) InjectGamepadAxis(name, 0);
}

void InputSystem::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: world_.RequestQuit(); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) world_.RequestQuit();
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                screenSize_ = vec2(event.window.data1, event.window.data2);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseKeys();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is not a new press.
            if (event.key.repeat) break;
            const char* name = SDL_GetKeyName(event.key.keysym.sym);
            if (!name || !*name) break;
            bool down = event.type == SDL_KEYDOWN;
            InjectKey(name, down);
            break;
        }
        case SDL_MOUSEMOTION:
            // Touches arrive as finger events; SDL's mouse copies of them would count twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            InjectMousePosition(WindowPixels(event.motion.windowID, float(event.motion.x), float(event.motion.y), false));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int button = MouseButtonIndex(event.button.button);
            if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) break;
            // Queued ahead of the button, so the press lands where the click happened even if no
            // motion event came first.
            InjectMousePosition(WindowPixels(event.button.windowID, float(event.button.x), float(event.button.y), false));
            InjectMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The mirror case of the mouse copies above: touches that SDL makes out of mouse input
            // would count the mouse twice.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
            int id = SmallFingerId(event.tfinger.fingerId, phase == TouchPhase::Ended);
            InjectTouch(id, WindowPixels(event.tfinger.windowID, event.tfinger.x, event.tfinger.y, true), phase);
            break;
        }
        // The added event carries a device index, the removed event an instance id, so the two
        // values are not interchangeable.
        case SDL_CONTROLLERDEVICEADDED: OpenGamepad(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: CloseGamepad(event.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const char* name =
                    SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button)))
                InjectGamepadButton(name, event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(event.caxis.axis)))
                InjectGamepadAxis(name, float(event.caxis.value) / 32767.0f);
            // SDL's range reaches -32768, slightly past -1 after the division; InjectGamepadAxis
            // clamps it.
            break;
        default: break;
    }
}

}  // namespace sr
