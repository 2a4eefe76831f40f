/*
 * Reads, writes and runs operations named in data. Read settles a "#id" target while loading: it
 * finds the object, the method and the overload, and stores the id and the converted argument. A
 * path target is stored as text, and Invoke does that work on each run. Where Read throws
 * FieldError, Invoke logs a warning and returns false.
 */
#include "platform/core/Call.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

#include <algorithm>

namespace sr {

namespace {

// Argument conversion for path targets, which run outside any file.
class NoFileContext : public ReadContext {
public:
    using ReadContext::ReadContext;
    // Throws FieldError so that the catch in Invoke turns it into a warning.
    GameObject& ObjectById(std::string_view id) override {
        throw FieldError("\"#" + std::string(id) + "\" cannot be used with a path target");
    }
    std::shared_ptr<const Template> LoadTemplate(std::string_view path) override {
        throw FieldError("template \"" + std::string(path) + "\" cannot be an argument of a path target");
    }
};

// self is the pointer that the methods of type take as their object, so the two must stay a pair.
// Both are null when nothing was found.
struct Target {
    void* self = nullptr;
    const TypeInfo* type = nullptr;
};

// A method on the object itself (SetActive) comes first, then its components'.
Target FindMethodOwner(GameObject& object, std::string_view typeName, std::string_view method,
                       const TypeRegistry& types) {
    // The owner is chosen by method name alone, before the argument is looked at. Without a type
    // name the first match wins, and components of an unregistered type are passed over.
    if (typeName.empty()) {
        const TypeInfo& go = types.OfGameObject();
        if (go.FindMethod(method)) return {&object, &go};
        for (const auto& c : object.components())
            if (c->type() && c->type()->FindMethod(method)) return {c->type()->self(c.get()), c->type()};
        return {};
    }
    Component* c = object.GetComponent(typeName);
    if (!c || !c->type()->FindMethod(method)) return {};
    return {c->type()->self(c), c->type()};
}

// The id is looked up again on each call, since the object may have been destroyed after loading.
// An empty Target tells Invoke so.
Target FromObjectId(ObjectId id, std::string_view method, const TypeRegistry& types) {
    Object* o = Object::Find(id);
    if (auto* go = dynamic_cast<GameObject*>(o)) return FindMethodOwner(*go, {}, method, types);
    if (auto* c = dynamic_cast<Component*>(o); c && c->type() && c->type()->FindMethod(method))
        return {c->type()->self(c), c->type()};
    return {};
}

}  // namespace

bool Call::Invoke(World& world) const {
    const TypeRegistry& types = world.types();
    Target t;
    CallArg callArg = preparedArg;
    if (resolved) {
        t = FromObjectId(resolved, method, types);
        if (!t.self) {
            Log::Warn("call \"{}\" on \"{}\": the target is gone", method, target);
            return false;
        }
    } else {
        // "/Canvas/Play:Button" splits into "/Canvas/Play" and "Button". Without a colon the whole
        // text is the path and the type name is empty, which makes FindMethodOwner search the
        // object and then its components.
        auto colon = target.find(':');
        std::string path = target.substr(0, colon);
        std::string typeName = colon == std::string::npos ? "" : target.substr(colon + 1);
        GameObject* object = world.FindByPath(path);
        if (!object) {
            Log::Warn("call \"{}\": no object at \"{}\"", method, path);
            return false;
        }
        t = FindMethodOwner(*object, typeName, method, types);
        if (!t.self) {
            Log::Warn("call \"{}\": \"{}\" has no such operation", method, target);
            return false;
        }
        const MethodInfo* overload = t.type->FindMethod(method, arg);
        if (!overload) {
            Log::Warn("call \"{}\" on \"{}\": no overload takes {}", method, target, arg.dump());
            return false;
        }
        try {
            NoFileContext ctx(types);
            callArg = ArgFromJson(overload->arg, arg, ctx);
        } catch (const FieldError& e) {
            Log::Warn("call \"{}\" on \"{}\": argument: {}", method, target, e.what());
            return false;
        }
    }
    // Finds the overload that was already checked, above for a path or in Read for an id, and the
    // argument was converted to that overload's kind. This holds only while method, arg and
    // preparedArg stay as Read left them.
    t.type->FindMethod(method, arg)->call(t.self, callArg);
    return true;
}

void FieldType<Call>::Read(const Json& v, Call& out, ReadContext& ctx,
                           std::initializer_list<std::string_view> extraKeys) {
    if (!v.is_object()) ThrowExpected("an object with \"target\" and \"method\"", v);
    for (const auto& [key, value] : v.items()) {
        bool known = key == "target" || key == "method" || key == "arg" ||
                     std::find(extraKeys.begin(), extraKeys.end(), key) != extraKeys.end();
        if (!known) throw FieldError("unknown field \"" + key + "\" of a call");
    }
    // Filled in apart from out, which is left alone when something below throws.
    Call call;
    if (!v.contains("target") || !v["target"].is_string() || v["target"].get<std::string>().empty())
        throw FieldError("field \"target\": expected \"#id\", \"#id:Type\" or a path \"/Root/Child\"");
    if (!v.contains("method") || !v["method"].is_string() || v["method"].get<std::string>().empty())
        throw FieldError("field \"method\": expected an operation name");
    call.target = v["target"].get<std::string>();
    call.method = v["method"].get<std::string>();
    // An explicit null counts the same as no argument.
    call.arg = v.contains("arg") ? v["arg"] : Json();

    if (call.target.front() == '#') {
        RefText ref = ParseRefText(call.target);
        GameObject& object = ctx.ObjectById(ref.id);
        // The object's own operations are on GameObject; a component's on its type.
        Target t;
        // Without a type only GameObject's own operations count; unlike with a path target, the
        // components are not searched.
        if (ref.type.empty()) {
            const TypeInfo& go = ctx.types.OfGameObject();
            if (go.FindMethod(call.method)) {
                t = {&object, &go};
                call.resolved = object.id();
            }
        } else {
            // The test accepts each component because the type is given by name. The call returns
            // a component or throws, so c is not null.
            Component* c = FindComponentForRef(object, ref, ctx.types, [](Component*) { return true; }, ref.type);
            if (c->type()->FindMethod(call.method)) {
                t = {c, c->type()};
                call.resolved = c->id();
            }
        }
        if (!t.type)
            throw FieldError("field \"method\": " + std::string(ref.type.empty() ? "GameObject" : ref.type) +
                             " has no operation \"" + call.method + "\"");
        try {
            const MethodInfo* overload = t.type->FindMethod(call.method, call.arg);
            if (!overload)
                throw FieldError("no overload of \"" + call.method + "\" takes " + call.arg.dump());
            call.preparedArg = ArgFromJson(overload->arg, call.arg, ctx);
        } catch (const FieldError& e) {
            throw FieldError("field \"arg\": " + std::string(e.what()));
        }
    } else if (call.target.front() != '/') {
        // Of a path only the leading slash is checked here; whether its object and method exist is
        // left to Invoke.
        throw FieldError("field \"target\": expected \"#id\", \"#id:Type\" or a path \"/Root/Child\", got \"" +
                         call.target + "\"");
    }
    out = std::move(call);
}

// A resolved target is written as the current path of its object, not as the "#id" that was read,
// and as null when the object is no longer found.
Json FieldType<Call>::Write(const Call& c, const TypeRegistry&) {
    Json out = {{"target", c.resolved ? WriteObjectPath(Object::Find(c.resolved)) : Json(c.target)},
                {"method", c.method}};
    if (!c.arg.is_null()) out["arg"] = c.arg;
    return out;
}

}  // namespace sr
