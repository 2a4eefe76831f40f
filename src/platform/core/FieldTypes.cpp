/*
 * Converts between JSON and C++ values: floats, colours, references, registered records and call
 * arguments. Bad input throws a FieldError that tells what was expected and what came, and each
 * enclosing record puts its field name in front as the error passes up. A reference is read in two
 * steps, ParseRefText for its form and FindComponentForRef for the component. On the way out,
 * objects become paths rather than "#id".
 */
#include "platform/core/FieldTypes.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

#include <charconv>

namespace sr {

namespace {

// A value as data wrote it, cut short when long: messages quote it whole otherwise.
std::string Shown(const Json& v) {
    // Counted in bytes. A text of 80 is shown whole, one of 200 as its first 80 in quotes followed
    // by "... (200 bytes)".
    constexpr std::size_t kShown = 80;
    if (v.is_string() && v.get_ref<const std::string&>().size() > kShown) {
        const std::string& text = v.get_ref<const std::string&>();
        // The cut may fall inside a character: replace it rather than throw.
        std::string shown = Json(text.substr(0, kShown)).dump(-1, ' ', false, Json::error_handler_t::replace);
        shown.append("... (").append(std::to_string(text.size())).append(" bytes)");
        return shown;
    }
    return v.dump();
}

}  // namespace

std::string JsonKindName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "true/false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "the whole number " + v.dump();
        case Json::value_t::number_float: return "the number " + v.dump();
        case Json::value_t::string: return "the text " + Shown(v);
        case Json::value_t::array: return "a list of " + std::to_string(v.size());
        case Json::value_t::object: return "an object";
        default: return "an unreadable value";
    }
}

void ThrowExpected(std::string_view expected, const Json& value) {
    throw FieldError("expected " + std::string(expected) + ", got " + JsonKindName(value));
}

// Goes through the shortest text that gives back v: 0.1f widened directly would be written as
// 0.10000000149011612, but by way of "0.1" it becomes the double 0.1. JSON has no infinity or NaN,
// so those become null.
Json FloatToJson(float v) {
    if (!std::isfinite(v)) return nullptr;
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, v).ptr;
    double widened = 0;
    std::from_chars(text, end, widened);
    return widened;
}

// out must have room for count values. Items before a bad one are already stored when this throws.
void ReadFloats(const Json& v, float* out, int count, std::string_view expected) {
    if (!v.is_array() || v.size() != std::size_t(count)) ThrowExpected(expected, v);
    for (int i = 0; i < count; ++i) {
        if (!v[i].is_number()) ThrowExpected(expected, v);
        out[i] = FiniteNumber<float>(v[i], expected);
    }
}

void FieldType<Color>::Read(const Json& v, Color& out, ReadContext&) {
    constexpr std::string_view expected = "a colour [r, g, b] or [r, g, b, a] of numbers 0..1";
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) ThrowExpected(expected, v);
    // Alpha keeps its 1 when only three numbers are given: [0.5, 0, 0] gives 0.5, 0, 0, 1. The
    // length check above keeps ReadFloats within these four slots.
    float c[4] = {1, 1, 1, 1};
    ReadFloats(v, c, int(v.size()), expected);
    for (std::size_t i = 0; i < v.size(); ++i)
        if (c[i] < 0 || c[i] > 1) {
            std::string message = "expected ";
            message.append(expected).append(", got ").append(JsonKindName(v[i])).append(" at item ").append(std::to_string(i));
            throw FieldError(message);
        }
    out = Color{c[0], c[1], c[2], c[3]};
}

// Null and empty text mean no reference and give an empty id, which ArgFromJson tests for.
RefText ParseRefText(const Json& v) {
    if (v.is_null()) return {};
    if (!v.is_string()) ThrowExpected("a reference \"#id\" or \"#id:Type\"", v);
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty()) return {};
    if (s.front() != '#' || s.size() < 2) ThrowExpected("a reference \"#id\" or \"#id:Type\"", v);
    RefText ref;
    auto colon = s.find(':');
    // In "#door:Button" the colon is at 5, so the id is the 4 characters from 1, "door", and the
    // type is "Button". "#:Button" and "#door:" are refused below.
    ref.id = s.substr(1, colon == std::string::npos ? std::string::npos : colon - 1);
    if (colon != std::string::npos) ref.type = s.substr(colon + 1);
    if (ref.id.empty() || (colon != std::string::npos && ref.type.empty()))
        ThrowExpected("a reference \"#id\" or \"#id:Type\"", v);
    return ref;
}

Json WriteObjectPath(const Object* target) {
    if (!target) return nullptr;
    if (auto* object = dynamic_cast<const GameObject*>(target)) return object->Path();
    if (auto* component = dynamic_cast<const Component*>(target)) {
        std::string type = component->type() ? component->type()->name : "Component";
        return component->gameObject().Path() + ":" + type;
    }
    return nullptr;
}

// Returns a component or throws, never null. The choice is made by fits; wanted serves only the
// messages.
Component* FindComponentForRef(GameObject& object, const RefText& ref, const TypeRegistry& types,
                               const std::function<bool(Component*)>& fits, std::string_view wanted) {
    std::string text = "#" + ref.id + (ref.type.empty() ? "" : ":" + ref.type);
    if (!ref.type.empty()) {
        // Tells a type nobody registered from a known one that this object lacks.
        if (!types.Find(ref.type)) throw FieldError("reference \"" + text + "\" names an unknown type \"" + ref.type + "\"");
        Component* c = object.GetComponent(ref.type);
        if (!c) throw FieldError("dangling reference \"" + text + "\": the object has no " + ref.type);
        // Only the component that GetComponent returned is tested, with no search for another one
        // that fits.
        if (!fits(c)) throw FieldError("reference \"" + text + "\" is not a " + std::string(wanted));
        return c;
    }
    // With no type given, the first component that fits wins, in the object's own order.
    for (const auto& c : object.components())
        if (fits(c.get())) return c.get();
    throw FieldError("dangling reference \"" + text + "\": the object has no " + std::string(wanted));
}

const TypeInfo& RecordType(const TypeRegistry& types, std::type_index type, std::string_view name) {
    // The body runs at most once. The C++ type has to match as well as the name, so a name
    // registered for another type is refused like an unknown one.
    for (const TypeInfo* t = types.Find(name); t;) {
        if (t->cppType == type) return *t;
        break;
    }
    throw FieldError("record type \"" + std::string(name) + "\" is not registered");
}

// Fields absent from v keep the value self already has. When one field fails, those read before it
// have already been changed.
void ReadRecord(const TypeInfo& type, void* self, const Json& v, ReadContext& ctx) {
    if (!v.is_object()) ThrowExpected("an object with the fields of " + type.name, v);
    for (const auto& [key, value] : v.items()) {
        const FieldInfo* f = type.FindField(key);
        if (!f) throw FieldError("unknown field \"" + key + "\" of " + type.name);
        if (f->readOnly) throw FieldError("field \"" + key + "\" of " + type.name + " is run-time state, not data");
        try {
            f->read(self, value, ctx);
        } catch (const FieldError& e) {
            // Nested records build up a trail this way: field "a": field "b": expected and so on.
            throw FieldError("field \"" + key + "\": " + e.what());
        }
    }
}

Json WriteRecord(const TypeInfo& type, const void* self, const TypeRegistry& types) {
    Json out = Json::object();
    // Read-only fields are written too, though ReadRecord refuses them.
    for (const FieldInfo& f : type.fields) out[f.name] = f.write(self, types);
    return out;
}

CallArg ArgFromJson(ArgKind kind, const Json& v, ReadContext& ctx) {
    switch (kind) {
        case ArgKind::None:
            if (!v.is_null()) ThrowExpected("no argument", v);
            return std::monostate{};
        case ArgKind::Int: {
            int i = 0;
            FieldType<int>::Read(v, i, ctx);
            return i;
        }
        case ArgKind::Float: {
            float f = 0;
            FieldType<float>::Read(v, f, ctx);
            return f;
        }
        case ArgKind::String: {
            std::string s;
            FieldType<std::string>::Read(v, s, ctx);
            return s;
        }
        case ArgKind::Bool: {
            bool b = false;
            FieldType<bool>::Read(v, b, ctx);
            return b;
        }
        case ArgKind::Object: {
            RefText ref = ParseRefText(v);
            // No reference is a valid argument and passes an empty id. The test comes before
            // ObjectById, so it also works for path targets, where NoFileContext refuses an id.
            if (ref.id.empty()) return ObjectId{};
            GameObject& o = ctx.ObjectById(ref.id);
            if (ref.type.empty()) return o.id();
            Component* c = FindComponentForRef(o, ref, ctx.types, [](Component*) { return true; }, ref.type);
            return c->id();
        }
    }
    // Reached only when kind is none of the values listed above.
    return std::monostate{};
}

Json ArgToJson(const CallArg& arg) {
    return std::visit(
        [](const auto& a) -> Json {
            using A = std::decay_t<decltype(a)>;
            // An empty argument becomes null, the one value ArgFromJson accepts for ArgKind::None.
            if constexpr (std::is_same_v<A, std::monostate>) return nullptr;
            else if constexpr (std::is_same_v<A, ObjectId>) return WriteObjectPath(Object::Find(a));
            else return a;
        },
        arg);
}

}  // namespace sr
