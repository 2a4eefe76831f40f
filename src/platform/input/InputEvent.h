#pragma once

#include "platform/core/FieldTypes.h"
#include "platform/core/Math.h"

#include <string>
#include <string_view>
#include <utility>

namespace sr {

template <class T>
class TypeBuilder;

// What one scripted input event does. Data names it by the one action
// field it carries ("key", "mouseButton", ...); see InputEvent.
enum class InputEventKind { Key, MouseButton, MouseMove, MouseTo, Touch, Tap, Stick };

template <>
struct EnumNames<InputEventKind> {
    static constexpr std::pair<std::string_view, InputEventKind> values[] = {
        {"key", InputEventKind::Key},
        {"mouseButton", InputEventKind::MouseButton},
        {"mouseMove", InputEventKind::MouseMove},
        {"mouseTo", InputEventKind::MouseTo},
        {"touch", InputEventKind::Touch},
        {"tap", InputEventKind::Tap},
        {"stick", InputEventKind::Stick}};
};

// One entry of an InputScript: what a player's hand does `at` seconds after
// the script started. Exactly one action field is given, and only the
// options that action takes:
//
// | action | value | options |
// |---|---|---|
// | `key` | SDL's key name ("W", "Space", "Left Shift") | `hold` |
// | `mouseButton` | 0 left, 1 right, 2 middle | `hold` |
// | `mouseMove` | pixels [dx, dy], y up | `over`, `look` |
// | `mouseTo` | pixels [x, y], bottom-left origin | |
// | `touch` | pixels [x, y], bottom-left origin | `hold`, `drag` |
// | `tap` | an interface element's path ("/Canvas/Panel/Next") | `hold`, `drag` |
// | `stick` | [x, y], -1..1, x right, y forward | `hold` |
//
// Screen positions are the window's pixels; headless runs lay the
// interface out for 1280 x 720 unless told otherwise.
struct InputEvent {
    static constexpr std::string_view kTypeName = "InputEvent";
    static void Reflect(TypeBuilder<InputEvent>& t);

    float at = 0;                               // seconds after the script started
    InputEventKind kind = InputEventKind::Key;  // set from the action field given
    std::string key;                            // SDL's own spelling of the key name
    std::string tap;                            // the element's path
    int mouseButton = 0;
    vec2 mouseMove{0, 0};
    vec2 mouseTo{0, 0};
    vec2 touch{0, 0};
    vec2 stick{0, 0};
    float hold = 0;     // seconds held; 0: pressed for one frame
    float over = 0;     // seconds a mouse move is spread over; 0: one frame
    bool look = true;   // a mouse move holds the right button, which turns the view
    vec2 drag{0, 0};    // pixels a touch or tap moves while held

    // Seconds from its start until the action is over.
    float duration() const { return kind == InputEventKind::MouseMove ? over : hold; }
    // "key \"W\"", "tap \"/Canvas/Next\"": for messages.
    std::string Describe() const;
};

template <>
struct FieldType<InputEvent> {
    // Checks the action's value (a known key name, a button 0-2, a path,
    // a stick inside -1..1) and that only that action's options are given.
    static void Read(const Json& v, InputEvent& out, ReadContext& ctx);
    // Only the fields the event's action uses.
    static Json Write(const InputEvent& e, const TypeRegistry& types);
};

}  // namespace sr
