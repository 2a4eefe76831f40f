#pragma once

#include "platform/core/GeneratorContext.h"
#include "platform/core/TypeInfo.h"

#include <map>
#include <unordered_map>

namespace sr {

template <class T>
class TypeBuilder;

// Every component and record type the game knows, by name, and the scene
// generators that data may name in a "generator" entry. Filled once at
// start-up by each library's Register<Folder>Types, then only read, so the
// loader may read it from its worker thread.
class TypeRegistry {
public:
    TypeRegistry();

    // Registers T through its static Reflect(TypeBuilder<T>&). Registering a
    // type twice keeps the first registration; another type with a name
    // already taken throws std::logic_error naming both.
    template <class T>
    const TypeInfo& Register();

    const TypeInfo* Find(std::string_view name) const;
    template <class T>
    const TypeInfo* Find() const {
        auto it = byType_.find(typeid(T));
        return it == byType_.end() ? nullptr : it->second;
    }
    const TypeInfo& OfGameObject() const;

    // Registers a generator under `name` (what a "generator" entry's "type"
    // says); registering a name twice keeps the first.
    void RegisterGenerator(std::string name, SceneGenerator generator);
    const SceneGenerator* FindGenerator(std::string_view name) const;

private:
    TypeInfo& Add(std::string name, std::type_index type);

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::map<std::string, SceneGenerator, std::less<>> generators_;
};

}  // namespace sr

#include "platform/core/TypeBuilder.h"

namespace sr {

template <class T>
const TypeInfo& TypeRegistry::Register() {
    if (const TypeInfo* known = Find<T>()) return *known;
    TypeInfo& info = Add(std::string(T::kTypeName), typeid(T));
    TypeBuilder<T> builder(*this, info);
    T::Reflect(builder);
    return info;
}

}  // namespace sr
