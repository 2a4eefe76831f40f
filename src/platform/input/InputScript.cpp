/*
 * Plays a list of timed events into InputSystem as a player's hand would. Start sorts them by
 * time; each Update first advances the actions in progress, then begins those that have come due.
 * Begin, Advance and End take an action from press to release, with its progress kept in an Active
 * entry. Overlapping actions share the press counts in holds_, the stick's owner and the pointer
 * position, so one ending does not cut another short.
 */
#include "platform/input/InputScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <numeric>
#include <sstream>

namespace sr {

namespace {

constexpr std::string_view kHorizontal = "Horizontal", kVertical = "Vertical";
constexpr int kLookButton = 1;

// The prefix lets keys and mouse buttons share holds_: key "1" is "key:1", mouse button 1 is
// "mouse:1". Normalising makes "W" and "w" one control.
std::string KeyControl(const std::string& key) { return "key:" + ButtonSet::Normalise(key); }
std::string MouseControl(int button) { return "mouse:" + std::to_string(button); }

// An object counts as within itself; a null object is within nothing.
bool IsWithin(const GameObject* object, const GameObject* root) {
    for (; object; object = object->parent())
        if (object == root) return true;
    return false;
}

// A press on `top` reaches `element` when one holds the other: a label on a
// button, or a button around a label that takes no presses.
bool Related(const GameObject* top, const GameObject* element) {
    return top && (IsWithin(top, element) || IsWithin(element, top));
}

bool IsTouch(InputEventKind kind) { return kind == InputEventKind::Touch || kind == InputEventKind::Tap; }

}  // namespace

void InputScript::Reflect(TypeBuilder<InputScript>& t) {
    // The state called "started" is next_, the number of events taken from order_ so far, not a
    // flag.
    t.field("events", &InputScript::events).field("realtime", &InputScript::realtime).state("started", &InputScript::next_);
}

double InputScript::Now() const {
    const TimeState& clock = world().time();
    return realtime ? clock.unscaledTime : clock.time;
}

InputSystem& InputScript::input() const { return world().GetSystem<InputSystem>(); }

std::string InputScript::Name(std::size_t event) const {
    std::ostringstream name;
    name << "input script \"" << gameObject().Path() << "\", event " << event << " (" << events[event].Describe()
         << " at " << events[event].at << " s)";
    return name.str();
}

void InputScript::Start() {
    startedAt_ = Now();
    // Sorting indices leaves events in place, so messages give the position in the data. Times 2,
    // 0, 1 give the order 1, 2, 0, and equal times keep their listed order.
    order_.resize(events.size());
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return events[a].at < events[b].at; });
    // A player's mouse rests somewhere on the screen: the middle, where the
    // crosshair is, and nowhere near the on-screen controls.
    pointer_ = input().screenSize() * 0.5f;
    input().InjectMousePosition(pointer_);
}

void InputScript::Update() {
    // The small margin absorbs rounding: `at` is a float, and 0.1 stored as one is slightly above
    // the clock's 0.1, which would start the event a frame late.
    const double elapsed = Now() - startedAt_ + 1e-6;
    // Running actions go before new ones, so an action begun below is not advanced twice in a
    // frame. After an erase the index stays, as the next entry has moved into its place.
    for (std::size_t i = 0; i < active_.size();) {
        if (Advance(active_[i], elapsed)) {
            End(active_[i]);
            active_.erase(active_.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    while (next_ < order_.size() && events[order_[next_]].at <= elapsed && isActiveAndEnabled()) {
        // next_ moves on before Begin, so an event that cannot begin is skipped, not tried again
        // each frame.
        Active a{order_[next_++]};
        if (!Begin(a)) continue;
        // A finger goes down in a frame of its own, so it is seen where it
        // went down before it moves or lifts.
        if (!IsTouch(events[a.event].kind) && Advance(a, elapsed)) End(a);
        else active_.push_back(a);
    }
}

// Whatever is still pressed is let go here, since no later Update may come to do it. End needs the
// input system, hence the check first.
void InputScript::OnDisable() {
    if (!world().FindSystem<InputSystem>()) return;
    for (Active& a : active_) End(a);
    active_.clear();
}

bool InputScript::Begin(Active& a) {
    const InputEvent& e = events[a.event];
    InputSystem& in = input();
    a.frame = world().time().frameCount;
    switch (e.kind) {
        case InputEventKind::Key: Press(KeyControl(e.key), true); return true;
        case InputEventKind::MouseButton: Press(MouseControl(e.mouseButton), true); return true;
        case InputEventKind::MouseMove:
            // The move starts from where the script last left the pointer, and End takes a look
            // move back to this point.
            a.from = a.last = pointer_;
            if (e.look) Press(MouseControl(kLookButton), true);
            return true;
        case InputEventKind::MouseTo:
            pointer_ = a.from = a.last = e.mouseTo;
            in.InjectMousePosition(pointer_);
            return true;
        case InputEventKind::Stick:
            in.InjectAxis(kHorizontal, e.stick.x);
            in.InjectAxis(kVertical, e.stick.y);
            // Stored as index + 1 so that 0 means no owner. If event 0 holds the stick and event 1
            // takes over, the owner is 2; when event 0 ends, it sees that this is not its 1 and
            // leaves the axes alone.
            stickOwner_ = a.event + 1;
            return true;
        case InputEventKind::Touch: a.from = e.touch; break;
        case InputEventKind::Tap: {
            // The failing cases below return before anything is injected, so there is nothing to
            // undo. A covered element only causes a warning, and the touch still goes down.
            GameObject* element = world().FindByPath(e.tap);
            if (!element) {
                Log::Warn("{}: no object at that path", Name(a.event));
                return false;
            }
            if (!element->activeInHierarchy()) {
                Log::Warn("{}: the element is inactive, so nobody could tap it", Name(a.event));
                return false;
            }
            std::optional<InputSystem::ElementSpot> spot = in.LocateElement(*element);
            if (!spot) {
                Log::Warn("{}: the element is not laid out on a canvas", Name(a.event));
                return false;
            }
            // The finger lands where a player's would; say so when something
            // else lies on top there, as the tap will not reach the element.
            if (!Related(spot->top, element)) {
                if (spot->top)
                    Log::Warn("{}: its centre is covered by \"{}\"", Name(a.event), spot->top->Path());
                else
                    Log::Warn("{}: its centre is covered by nothing that takes presses", Name(a.event));
            }
            a.from = spot->centre;
            break;
        }
    }
    a.last = a.from;
    a.finger = FreeFinger();
    in.InjectTouch(a.finger, a.from, TouchPhase::Began);
    return true;
}

// Returns true once the action is over; the caller then calls End.
bool InputScript::Advance(Active& a, double elapsed) {
    const InputEvent& e = events[a.event];
    const std::int64_t frame = world().time().frameCount;
    const float duration = e.duration();
    const float t = float(elapsed - e.at);
    // A move over 2 s is at 0.25 after 0.5 s, so 100 pixels of travel put it 25 from the start.
    // Working from the start rather than adding steps keeps the path independent of the frame
    // rate. Zero duration jumps straight to the end.
    const float progress = duration > 0 ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
    vec2 travel{0, 0};
    switch (e.kind) {
        case InputEventKind::Key:
        case InputEventKind::MouseButton:
        // Time counts from e.at, not from the frame the press was made: a 0.5 s hold at 1 s ends
        // once 1.5 s have elapsed.
        case InputEventKind::Stick: return t >= duration;
        case InputEventKind::MouseTo: return true;
        case InputEventKind::MouseMove: travel = e.mouseMove; break;
        case InputEventKind::Touch:
        case InputEventKind::Tap: travel = e.drag; break;
    }
    // Over once the last position has been seen for a frame: a look move's
    // last stretch must still count with the button held, a drag's end
    // point must be reached before the finger lifts.
    const vec2 end = a.from + travel;
    // The exact comparison works because progress is clamped to exactly 1, which makes `place`
    // equal `end`. With no hold, a drag begun in frame 10 reaches its end in frame 11 and lifts in
    // frame 12.
    if (progress >= 1 && a.last == end && a.frame < frame) return true;
    const vec2 place = a.from + travel * progress;
    if (place != a.last) {
        a.last = place;
        a.frame = frame;
        if (IsTouch(e.kind)) {
            input().InjectTouch(a.finger, place, TouchPhase::Moved);
        } else {
            pointer_ = place;
            input().InjectMousePosition(place);
        }
    }
    return false;
}

void InputScript::End(Active& a) {
    const InputEvent& e = events[a.event];
    InputSystem& in = input();
    switch (e.kind) {
        case InputEventKind::Key: Press(KeyControl(e.key), false); break;
        case InputEventKind::MouseButton: Press(MouseControl(e.mouseButton), false); break;
        case InputEventKind::MouseMove:
            // A move without look pressed nothing, and the pointer stays where it arrived.
            if (!e.look) break;
            Press(MouseControl(kLookButton), false);
            // Released first, in the same frame: the way back is no look.
            pointer_ = a.from;
            in.InjectMousePosition(pointer_);
            break;
        case InputEventKind::MouseTo: break;
        case InputEventKind::Touch:
        // Lifts at the last injected position, which falls short of the drag's end if the script
        // is disabled midway.
        case InputEventKind::Tap: in.InjectTouch(a.finger, a.last, TouchPhase::Ended); break;
        case InputEventKind::Stick:
            if (stickOwner_ != a.event + 1) break;
            in.InjectAxis(kHorizontal, 0);
            in.InjectAxis(kVertical, 0);
            stickOwner_ = 0;
            break;
    }
}

// Counts the actions holding a control and injects only the first press and the last release. Two
// overlapping holds of "W" count 1, 2, 1, 0, and only the first 1 and the 0 reach the input
// system. Every press needs its matching release, or the count stays up and the control stays
// down.
void InputScript::Press(const std::string& control, bool down) {
    int& count = holds_[control];
    count += down ? 1 : -1;
    if (down ? count != 1 : count != 0) return;
    // Splits at the first colon, so the colon key, "key::", still gives ":".
    const std::string name = control.substr(control.find(':') + 1);
    if (control.starts_with("key:")) input().InjectKey(name, down);
    else input().InjectMouseButton(std::stoi(name), down);
}

// Picks the lowest id used neither by this script's actions nor by touches the input system still
// lists, so a new finger does not continue another's touch. With 0 and 1 taken it returns 2.
int InputScript::FreeFinger() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const Active& a : active_) used = used || a.finger == id;
        for (const Touch& t : input().touches()) used = used || t.fingerId == id;
        if (!used) return id;
    }
}

}  // namespace sr
