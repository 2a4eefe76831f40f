/*
 * Builds the run-time description of a C++ type, through which data sets fields and calls
 * operations by name. Calls on a TypeBuilder turn member pointers into closures stored in the
 * TypeInfo; these take a void* that must point at a T, since nothing checks it. FieldType converts
 * values between JSON and C++, and ArgTraits unpacks call arguments. base() copies a base class's
 * entries and wraps each in the casts that lead from T to that base. A name clash among a type's
 * own entries throws std::logic_error during registration.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/NumberRange.h"
#include "platform/core/TypeInfo.h"

#include <type_traits>

namespace sr {

class GameObject;

namespace detail {

// Pairs a parameter type with its argument kind and the way to unpack it. The general template has
// no body, so registering an operation with an unsupported parameter type fails to compile.
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    // std::get does not convert: a call whose argument holds another type throws, so the caller
    // has to match the registered kind first.
    static int From(const CallArg& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float From(const CallArg& a) { return std::get<float>(a); }
};
template <>
struct ArgTraits<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool From(const CallArg& a) { return std::get<bool>(a); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static std::string From(const CallArg& a) { return std::get<std::string>(a); }
};
template <class P>
    requires std::is_base_of_v<Object, P>
struct ArgTraits<P*> {
    static constexpr ArgKind kind = ArgKind::Object;
    // The object is looked up by id at each call, not when the call is set up. One of another
    // class arrives as null, so an operation with a pointer parameter must cope with null.
    static P* From(const CallArg& a) { return dynamic_cast<P*>(Object::Find(std::get<ObjectId>(a))); }
};

}  // namespace detail

// Registers the fields and operations of T; used inside T::Reflect.
template <class T>
class TypeBuilder {
public:
    TypeBuilder(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {
        // Types that are not components skip this block and get only the fields and operations
        // that are registered for them.
        if constexpr (std::is_base_of_v<Component, T>) {
            info_.isComponent = true;
            info_.callbacks = CallbacksOf<T>();
            // Abstract types, and those without a default constructor, get no factory here but can
            // still be registered and serve as bases.
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info_.create = [] { return std::unique_ptr<Component>(new T()); };
            // The closures cast their void* straight back to T*, so it must come from exactly this
            // conversion. With several base classes, the Component part may lie at another address
            // than the T.
            info_.self = [](Component* c) -> void* { return static_cast<T*>(c); };
            // Runs before the type's own registrations, so its own field cannot reuse a name from
            // Behaviour. Behaviour itself is left out, as it would otherwise register itself as
            // its own base.
            if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_same_v<Behaviour, T>) base<Behaviour>();
        }
    }

    // A field set from data and written to snapshots.
    template <class M>
    TypeBuilder& field(std::string name, M T::*member) {
        Put(FieldInfo{std::move(name), false,
                      [member](void* self, const Json& v, ReadContext& ctx) {
                          // Reads straight into the member; a reader that throws halfway can leave
                          // it partly changed.
                          FieldType<M>::Read(v, static_cast<T*>(self)->*member, ctx);
                      },
                      [member](const void* self, const TypeRegistry& types) {
                          return FieldType<M>::Write(static_cast<const T*>(self)->*member, types);
                      }});
        return *this;
    }

    // A number field (or vector of numbers) that data may set only within `range`.
    template <class M>
    TypeBuilder& field(std::string name, M T::*member, NumberRange range) {
        Put(FieldInfo{std::move(name), false,
                      [member, range](void* self, const Json& v, ReadContext& ctx) {
                          // Reads into a temporary, so the member keeps its old value if reading
                          // or the range check throws.
                          M value{};
                          FieldType<M>::Read(v, value, ctx);
                          range.Check(value);
                          static_cast<T*>(self)->*member = value;
                      },
                      [member](const void* self, const TypeRegistry& types) {
                          return FieldType<M>::Write(static_cast<const T*>(self)->*member, types);
                      }});
        return *this;
    }

    // Run-time state: shown in snapshots, refused in data.
    template <class M>
    TypeBuilder& state(std::string name, M T::*member) {
        // The null reader is what marks the field as not settable; base() tests for it when
        // copying.
        Put(FieldInfo{std::move(name), true, nullptr, [member](const void* self, const TypeRegistry& types) {
                          return FieldType<M>::Write(static_cast<const T*>(self)->*member, types);
                      }});
        return *this;
    }

    // A field reached through a getter and a setter.
    template <class V>
    TypeBuilder& property(std::string name, V (T::*getter)() const, void (T::*setter)(V)) {
        Put(FieldInfo{std::move(name), false,
                      [setter](void* self, const Json& v, ReadContext& ctx) {
                          // With V as const std::string&, the temporary has to be a plain
                          // std::string, which std::decay_t gives. Going through the setter keeps
                          // whatever else it does on a change.
                          std::decay_t<V> value{};
                          FieldType<std::decay_t<V>>::Read(v, value, ctx);
                          (static_cast<T*>(self)->*setter)(value);
                      },
                      [getter](const void* self, const TypeRegistry& types) {
                          return FieldType<std::decay_t<V>>::Write((static_cast<const T*>(self)->*getter)(), types);
                      }});
        return *this;
    }

    // A number property (or vector of numbers) that data may set only within `range`.
    template <class V>
    TypeBuilder& property(std::string name, V (T::*getter)() const, void (T::*setter)(V), NumberRange range) {
        Put(FieldInfo{std::move(name), false,
                      [setter, range](void* self, const Json& v, ReadContext& ctx) {
                          std::decay_t<V> value{};
                          FieldType<std::decay_t<V>>::Read(v, value, ctx);
                          // Comes before the setter, so a value that the check rejects by throwing
                          // never reaches the object.
                          range.Check(value);
                          (static_cast<T*>(self)->*setter)(value);
                      },
                      [getter](const void* self, const TypeRegistry& types) {
                          return FieldType<std::decay_t<V>>::Write((static_cast<const T*>(self)->*getter)(), types);
                      }});
        return *this;
    }

    // An operation that data (buttons, timed calls) may call by name.
    TypeBuilder& method(std::string name, void (T::*fn)()) {
        PutMethod(MethodInfo{std::move(name), ArgKind::None,
                             [fn](void* self, const CallArg&) { (static_cast<T*>(self)->*fn)(); }});
        return *this;
    }
    // The argument type loses its reference and const before the lookup, so a const std::string&
    // parameter uses the std::string traits. The unpacked temporary lives until the call returns,
    // so an operation must not keep a reference to it.
    template <class A>
    TypeBuilder& method(std::string name, void (T::*fn)(A)) {
        using Arg = std::conditional_t<std::is_pointer_v<A>, A, std::decay_t<A>>;
        PutMethod(MethodInfo{std::move(name), detail::ArgTraits<Arg>::kind, [fn](void* self, const CallArg& a) {
                                 (static_cast<T*>(self)->*fn)(detail::ArgTraits<Arg>::From(a));
                             }});
        return *this;
    }

    // Takes over the fields and operations of a registered base class, so
    // "#x:Base" references and inherited fields work in data.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        // The reference to B's info is kept beyond this call, and info_ is held across it, so the
        // registry must not move its TypeInfo objects when it adds one.
        const TypeInfo& b = registry_.template Register<B>();
        // A later base() call overwrites this link, including the one to Behaviour set by the
        // constructor, while the entries copied from earlier bases stay.
        info_.base = &b;
        for (const FieldInfo& f : b.fields) {
            FieldInfo copy = f;
            // A state field has no reader and must stay that way: wrapping the empty function
            // would make the field look settable and fail when called.
            if (f.read)
                copy.read = [r = f.read](void* self, const Json& v, ReadContext& ctx) {
                    // The pointer was stored as a T*, so it goes back to T* first and only then to
                    // B*, which lets the compiler adjust the address. A direct cast to B* would be
                    // wrong where B is not at the start of T.
                    r(static_cast<B*>(static_cast<T*>(self)), v, ctx);
                };
            copy.write = [w = f.write](const void* self, const TypeRegistry& types) {
                return w(static_cast<const B*>(static_cast<const T*>(self)), types);
            };
            Inherit(std::move(copy));
        }
        for (const MethodInfo& m : b.methods) {
            MethodInfo copy = m;
            copy.call = [c = m.call](void* self, const CallArg& a) { c(static_cast<B*>(static_cast<T*>(self)), a); };
            InheritMethod(std::move(copy));
        }
        return *this;
    }

private:
    // A type's own field or operation may not repeat a name it already has,
    // its bases' included: data could set only one of them.
    void Put(FieldInfo f) {
        // Sees only what is registered so far, so base() belongs before the type's own fields: a
        // base taken in later goes through Inherit, which replaces an entry of the same name
        // without complaint.
        for (const auto& existing : info_.fields)
            if (existing.name == f.name) Refuse("field", f.name);
        info_.fields.push_back(std::move(f));
    }
    // Operations may share a name when their argument kinds differ.
    void PutMethod(MethodInfo m) {
        // A Stop() and a Stop(float) can stand side by side, but two overloads taking different
        // object classes clash, since both have the kind Object.
        for (const auto& existing : info_.methods)
            if (existing.name == m.name && existing.arg == m.arg) Refuse("operation", m.name);
        info_.methods.push_back(std::move(m));
    }
    [[noreturn]] void Refuse(const char* kind, const std::string& name) const {
        std::string message = "type \"";
        message.append(info_.name).append("\" registers the ").append(kind).append(" \"").append(name).append("\" twice");
        throw std::logic_error(message);
    }
    // Bases share ancestors (every Behaviour's "enabled"), so what comes in
    // twice by inheritance is the same member and simply replaces itself.
    void Inherit(FieldInfo f) {
        for (auto& existing : info_.fields)
            if (existing.name == f.name) {
                // Replaced in place, so the field keeps its position in the list, and the copy
                // from the base taken in last is the one used.
                existing = std::move(f);
                return;
            }
        info_.fields.push_back(std::move(f));
    }
    void InheritMethod(MethodInfo m) {
        // Kind is compared as well as name, or one inherited overload would overwrite another.
        for (auto& existing : info_.methods)
            if (existing.name == m.name && existing.arg == m.arg) {
                existing = std::move(m);
                return;
            }
        info_.methods.push_back(std::move(m));
    }

    TypeRegistry& registry_;
    TypeInfo& info_;
};

}  // namespace sr
