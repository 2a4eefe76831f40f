/*
 * Reads, checks and writes one scripted input event as JSON. The kActions table ties each action's
 * field name to its kind and options, and drives reading, writing and the error messages alike.
 * Reading finds the single action, rejects keys it does not take, fills a fresh event through the
 * reflected fields and then checks the values. Writing picks out only the fields that the event's
 * action uses.
 */
#include "platform/input/InputEvent.h"

#include "platform/core/TypeRegistry.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace sr {

namespace {

// The name and options are JSON keys and reflected field names at once, so they must match the
// strings in InputEvent::Reflect.
struct Action {
    std::string_view name;
    InputEventKind kind;
    // This only refers to an array held elsewhere. The arrays live as long as kActions because its
    // rows are brace-initialised in place; a copy taken from a local Action would be left
    // dangling.
    std::initializer_list<std::string_view> options;
};

constexpr std::string_view kHold = "hold", kOver = "over", kLook = "look", kDrag = "drag";

const Action kActions[] = {
    {"key", InputEventKind::Key, {kHold}},
    {"mouseButton", InputEventKind::MouseButton, {kHold}},
    {"mouseMove", InputEventKind::MouseMove, {kOver, kLook}},
    {"mouseTo", InputEventKind::MouseTo, {}},
    {"touch", InputEventKind::Touch, {kHold, kDrag}},
    {"tap", InputEventKind::Tap, {kHold, kDrag}},
    {"stick", InputEventKind::Stick, {kHold}},
};

std::string ActionList() {
    std::string names;
    for (const Action& a : kActions) names += (names.empty() ? "\"" : ", \"") + std::string(a.name) + "\"";
    return names;
}

std::string OptionList(const Action& a) {
    if (a.options.size() == 0) return "none";
    std::string names;
    for (std::string_view o : a.options) names += (names.empty() ? "\"" : ", \"") + std::string(o) + "\"";
    return names;
}

// The result refers into the static table, so it stays valid. The loop runs on after the first
// match to catch a second: an entry with both "key" and "tap" is refused and both are named.
const Action& FindAction(const Json& v) {
    const Action* found = nullptr;
    for (const Action& a : kActions) {
        if (!v.contains(a.name)) continue;
        if (found)
            throw FieldError("\"" + std::string(found->name) + "\" and \"" + std::string(a.name) +
                             "\" in one entry: give each action an entry of its own");
        found = &a;
    }
    if (!found) throw FieldError("no action: expected one of " + ActionList());
    return *found;
}

void CheckKeys(const Json& v, const Action& action, const TypeInfo& type) {
    for (const auto& [key, value] : v.items()) {
        if (key == "at" || key == action.name) continue;
        if (std::find(action.options.begin(), action.options.end(), key) != action.options.end()) continue;
        // A real field used with the wrong action, such as "over" with "key", gets a message
        // listing the right options. "kind" is reflected too, but it follows from the action, so
        // data that gives it is told the field is unknown.
        if (type.FindField(key) && key != "kind")
            throw FieldError("field \"" + key + "\": not an option of \"" + std::string(action.name) +
                             "\" (its options: " + OptionList(action) + ")");
        throw FieldError("unknown field \"" + key + "\" of " + type.name);
    }
}

void CheckSeconds(std::string_view name, float seconds) {
    // The finiteness test is needed for NaN, which is not below 0 and would otherwise pass.
    if (!std::isfinite(seconds) || seconds < 0)
        throw FieldError("field \"" + std::string(name) + "\": expected 0 or more seconds");
}

void CheckFinite(std::string_view name, vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y))
        throw FieldError("field \"" + std::string(name) + "\": expected two finite numbers");
}

// Takes the event by reference to change it, because the key name is rewritten in SDL's spelling.
void CheckValues(InputEvent& e) {
    // These can be checked whatever the kind: CheckKeys has refused options of other actions, so
    // those still hold their valid defaults.
    CheckSeconds("at", e.at);
    CheckSeconds(kHold, e.hold);
    CheckSeconds(kOver, e.over);
    CheckFinite(kDrag, e.drag);
    switch (e.kind) {
        case InputEventKind::Key: {
            // Stored in SDL's own spelling, which is what the game asks for
            // and what real key events carry.
            const SDL_Keycode code = SDL_GetKeyFromName(e.key.c_str());
            if (code == SDLK_UNKNOWN)
                throw FieldError("field \"key\": unknown key \"" + e.key +
                                 "\" (SDL's key names: \"W\", \"Space\", \"Left Shift\", \"Return\", \"Tab\", \"F3\", \"Up\", ...)");
            // "w" becomes "W" here.
            e.key = SDL_GetKeyName(code);
            break;
        }
        case InputEventKind::MouseButton:
            if (e.mouseButton < 0 || e.mouseButton > 2)
                throw FieldError("field \"mouseButton\": expected 0 (left), 1 (right) or 2 (middle), got " +
                                 std::to_string(e.mouseButton));
            break;
        case InputEventKind::MouseMove: CheckFinite("mouseMove", e.mouseMove); break;
        case InputEventKind::MouseTo: CheckFinite("mouseTo", e.mouseTo); break;
        case InputEventKind::Touch: CheckFinite("touch", e.touch); break;
        case InputEventKind::Tap:
            // The empty test must come first, as front() on an empty string is undefined.
            if (e.tap.empty() || e.tap.front() != '/' || e.tap.find(':') != std::string::npos)
                throw FieldError("field \"tap\": expected an interface object's path \"/Canvas/Panel/Button\", got \"" +
                                 e.tap + "\"");
            break;
        case InputEventKind::Stick:
            // Written as a negated <= so that NaN, which fails every comparison, is refused too.
            // The axes are checked separately, so [1, 1] is accepted.
            if (!(std::abs(e.stick.x) <= 1) || !(std::abs(e.stick.y) <= 1))
                throw FieldError("field \"stick\": expected [x, y] each within -1..1");
            break;
    }
}

}  // namespace

void InputEvent::Reflect(TypeBuilder<InputEvent>& t) {
    t.field("at", &InputEvent::at)
        .state("kind", &InputEvent::kind)
        .field("key", &InputEvent::key)
        .field("mouseButton", &InputEvent::mouseButton)
        .field("mouseMove", &InputEvent::mouseMove)
        .field("mouseTo", &InputEvent::mouseTo)
        .field("touch", &InputEvent::touch)
        .field("tap", &InputEvent::tap)
        .field("stick", &InputEvent::stick)
        .field("hold", &InputEvent::hold)
        .field("over", &InputEvent::over)
        .field("look", &InputEvent::look)
        .field("drag", &InputEvent::drag);
}

std::string InputEvent::Describe() const {
    switch (kind) {
        case InputEventKind::Key: return "key \"" + key + "\"";
        case InputEventKind::MouseButton: return "mouse button " + std::to_string(mouseButton);
        case InputEventKind::MouseMove: return "mouse move";
        case InputEventKind::MouseTo: return "mouse to";
        case InputEventKind::Touch: return "touch";
        case InputEventKind::Tap: return "tap \"" + tap + "\"";
        case InputEventKind::Stick: return "stick";
    }
    // Reached only if kind holds a value outside the enumerators.
    return "event";
}

void FieldType<InputEvent>::Read(const Json& v, InputEvent& out, ReadContext& ctx) {
    if (!v.is_object()) ThrowExpected("an object with \"at\" and one action such as \"key\"", v);
    const TypeInfo& type = RecordType(ctx.types, typeid(InputEvent), InputEvent::kTypeName);
    if (!v.contains("at")) throw FieldError("field \"at\": missing (seconds after the script starts)");
    const Action& action = FindAction(v);
    CheckKeys(v, action, type);
    // Filled as a local, so an error thrown on the way leaves `out` as it was.
    InputEvent e;
    ReadRecord(type, &e, v, ctx);
    // Set after ReadRecord so the action found in the data decides, and before CheckValues, which
    // switches on it.
    e.kind = action.kind;
    CheckValues(e);
    out = std::move(e);
}

Json FieldType<InputEvent>::Write(const InputEvent& e, const TypeRegistry& types) {
    const TypeInfo& type = RecordType(types, typeid(InputEvent), InputEvent::kTypeName);
    const Json all = WriteRecord(type, &e, types);
    Json out = Json::object();
    for (const Action& a : kActions) {
        // For a key event this leaves "at", "key" and "hold"; unrelated fields such as "tap" stay
        // behind in `all`.
        if (a.kind != e.kind) continue;
        out["at"] = all["at"];
        out[std::string(a.name)] = all[std::string(a.name)];
        for (std::string_view o : a.options) out[std::string(o)] = all[std::string(o)];
    }
    return out;
}

}  // namespace sr
