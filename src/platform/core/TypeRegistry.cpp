/*
 * Stores type descriptions and scene generators and answers the lookups made on them. Add makes a
 * nearly empty TypeInfo, which Register in the header then has the type's own Reflect fill in. The
 * map by name owns each description, while the map by C++ type only points at it. Searches inside
 * a description run front to back, so the first entry that matches wins, and a name nobody
 * registered gives nullptr.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/GameObject.h"

#include <cxxabi.h>

#include <cstdlib>

namespace sr {

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const auto& m : methods)
        if (m.name == method) return &m;
    return nullptr;
}

namespace {

bool Fits(ArgKind kind, const Json& arg) {
    switch (kind) {
        case ArgKind::None: return arg.is_null();
        case ArgKind::Int: return arg.is_number_integer();
        case ArgKind::Float: return arg.is_number();
        case ArgKind::String: return arg.is_string();
        case ArgKind::Bool: return arg.is_boolean();
        case ArgKind::Object: return arg.is_string() || arg.is_null();
    }
    return false;
}

}  // namespace

// When no overload fits, a name seen exactly once is still returned, which leaves the misfit to
// whoever converts the argument. Two or more misfits give nullptr, as there is no telling which
// was meant.
const MethodInfo* TypeInfo::FindMethod(std::string_view method, const Json& arg) const {
    const MethodInfo* only = nullptr;
    int named = 0;
    for (const auto& m : methods) {
        if (m.name != method) continue;
        if (Fits(m.arg, arg)) return &m;
        only = &m;
        ++named;
    }
    return named == 1 ? only : nullptr;
}

bool TypeInfo::IsA(std::string_view typeName) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t->name == typeName) return true;
    return false;
}

namespace {

// The demangler allocates its result with malloc, so it is copied and then freed. A failure falls
// back to the raw name.
std::string CppName(std::type_index type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

}  // namespace

// OfGameObject dereferences its lookup unchecked and relies on this registration.
TypeRegistry::TypeRegistry() {
    Register<GameObject>();
    Register<Behaviour>();
}

const TypeInfo& TypeRegistry::OfGameObject() const { return *Find<GameObject>(); }

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    // Data names types by their name alone, so a second type of the same
    // name would make every scene mean one or the other by accident.
    if (const TypeInfo* known = Find(name)) {
        std::string message = "two types are registered as \"";
        message.append(name).append("\": ").append(CppName(known->cppType)).append(" and ").append(CppName(type));
        throw std::logic_error(message);
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = type;
    TypeInfo& ref = *info;
    byName_.emplace(std::move(name), std::move(info));
    byType_[type] = &ref;
    return ref;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

void TypeRegistry::RegisterGenerator(std::string name, SceneGenerator generator) {
    generators_.emplace(std::move(name), std::move(generator));
}

const SceneGenerator* TypeRegistry::FindGenerator(std::string_view name) const {
    auto it = generators_.find(name);
    return it == generators_.end() ? nullptr : &it->second;
}

}  // namespace sr
