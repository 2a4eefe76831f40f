#pragma once

#include "platform/core/Object.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

namespace sr {

using Json = nlohmann::json;

class Component;
class GameObject;
class Template;
class TypeRegistry;

// A value that does not fit the field it is given to. The loader adds the
// file, object, component and field to the message as the error travels up.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a field reader needs from the file being loaded.
class ReadContext {
public:
    explicit ReadContext(const TypeRegistry& types) : types(types) {}
    virtual ~ReadContext() = default;

    // The object with this `id` in the file; throws FieldError when there is none.
    virtual GameObject& ObjectById(std::string_view id) = 0;
    // A template asset by path; throws FieldError when it cannot be loaded.
    virtual std::shared_ptr<const Template> LoadTemplate(std::string_view path) = 0;

    const TypeRegistry& types;
};

// The argument an operation is called with from data.
enum class ArgKind { None, Int, Float, String, Bool, Object };
using CallArg = std::variant<std::monostate, int, float, std::string, bool, ObjectId>;

struct FieldInfo {
    std::string name;
    bool readOnly = false;  // run-time state: shown in snapshots, never set from data
    std::function<void(void* self, const Json& value, ReadContext& ctx)> read;
    std::function<Json(const void* self, const TypeRegistry& types)> write;
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(void* self, const CallArg& arg)> call;
};

// Everything the engine knows about a registered type: its name, how to make
// one, its fields and its operations. Components, GameObject itself and plain
// records are all described this way.
struct TypeInfo {
    std::string name;
    std::type_index cppType = typeid(void);
    const TypeInfo* base = nullptr;
    bool isComponent = false;
    unsigned callbacks = 0;
    std::function<std::unique_ptr<Component>()> create;  // components only
    std::function<void*(Component*)> self;               // components only: the T inside
    std::vector<FieldInfo> fields;                       // own and inherited
    std::vector<MethodInfo> methods;                     // own and inherited

    const FieldInfo* FindField(std::string_view field) const;
    const MethodInfo* FindMethod(std::string_view method) const;
    // The operation of that name whose argument kind fits `arg` (a number
    // picks the int one, a text the string one); with a single operation of
    // that name, that one, whatever the argument.
    const MethodInfo* FindMethod(std::string_view method, const Json& arg) const;
    // True when this type or one of its registered bases is called `typeName`.
    bool IsA(std::string_view typeName) const;
};

// Converts data to an argument for `kind`; throws FieldError when it does not fit.
CallArg ArgFromJson(ArgKind kind, const Json& value, ReadContext& ctx);
Json ArgToJson(const CallArg& arg);

}  // namespace sr
