#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sr {

class InputSystem;

// Plays a list of timed input events through InputSystem's injection, as a
// player's hands would: keys and mouse buttons held for a while, mouse
// moves (looking with the right button held), touches and drags at screen
// points, taps on interface elements found by path, and the move stick
// pushed. Put in a --script file it lives across scene changes, so a run
// can be played start to end.
//
// Times count from the component's Start, in game time unless `realtime`.
// An event takes effect in the first frame after its time (injected input
// is applied at the start of the next frame, like a real device's). Events
// run in time order (ties in list order) and may overlap: a key held by two
// events stays down until both are over. A tap whose element is missing,
// inactive or not on a canvas logs one warning naming the event and is
// skipped; the rest of the script goes on.
//
// Mouse: the pointer starts at the screen's centre. A look move (the
// default) holds the right button while the mouse travels, then lets go and
// leaves the pointer where the move began, so looking never walks the
// pointer off the screen or onto a control. Clicks go where the pointer is;
// `mouseTo` puts it somewhere else first.
//
// Switching the component off releases everything it holds: keys, buttons,
// fingers and the stick.
class InputScript : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "InputScript";
    static void Reflect(TypeBuilder<InputScript>& t);

    std::vector<InputEvent> events;
    bool realtime = false;  // count real time instead of game time

    // Events started so far, and whether all of them are over.
    std::size_t started() const { return next_; }
    bool finished() const { return next_ >= order_.size() && active_.empty(); }

    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Active {
        std::size_t event;  // index into events
        int finger = -1;    // touches and taps
        vec2 from{0, 0};    // where a touch began or a mouse move started
        vec2 last{0, 0};    // the position last injected
        std::int64_t frame = 0;  // when it was injected
    };

    double Now() const;
    InputSystem& input() const;
    // False when the event could not start (a tap with nowhere to go).
    bool Begin(Active& a);
    // True when the event is over.
    bool Advance(Active& a, double elapsed);
    void End(Active& a);
    std::string Name(std::size_t event) const;

    void Press(const std::string& control, bool down);
    int FreeFinger() const;

    std::vector<std::size_t> order_;
    std::size_t next_ = 0;
    std::vector<Active> active_;
    std::map<std::string, int> holds_;  // how many running events hold each key or button
    std::size_t stickOwner_ = 0;        // the last stick event to push, plus 1; 0: none
    vec2 pointer_{0, 0};
    double startedAt_ = 0;
};

}  // namespace sr
