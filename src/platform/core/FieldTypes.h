#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace sr {

template <class T>
class TypeBuilder;

// How each kind of field is read from data and written to a snapshot.
// Specialise FieldType<T> to teach the engine a new value type. Readers throw
// FieldError with a short "expected ..." text on a value that does not fit.
template <class T, class Enable = void>
struct FieldType;

// Names of an enum's values, by specialising EnumNames<E> with a
// `static constexpr std::pair<std::string_view, E> values[]`.
template <class E>
struct EnumNames;

template <class T>
concept Reflected = requires(TypeBuilder<T>& t) { T::Reflect(t); };

std::string JsonKindName(const Json& value);
[[noreturn]] void ThrowExpected(std::string_view expected, const Json& value);

template <>
struct FieldType<bool> {
    static void Read(const Json& v, bool& out, ReadContext&) {
        if (!v.is_boolean()) ThrowExpected("true or false", v);
        out = v.get<bool>();
    }
    static Json Write(bool v, const TypeRegistry&) { return v; }
};

template <std::integral I>
    requires(!std::same_as<I, bool>)
struct FieldType<I> {
    static void Read(const Json& v, I& out, ReadContext&) {
        if (v.is_number_integer()) {
            if (v.is_number_unsigned()) {
                auto u = v.get<std::uint64_t>();
                if (u > std::uint64_t(std::numeric_limits<I>::max())) ThrowExpected("a smaller whole number", v);
                out = static_cast<I>(u);
                return;
            }
            auto s = v.get<std::int64_t>();
            if (s < std::int64_t(std::numeric_limits<I>::min()) || s > std::int64_t(std::numeric_limits<I>::max()))
                ThrowExpected("a whole number in range", v);
            out = static_cast<I>(s);
            return;
        }
        ThrowExpected("a whole number", v);
    }
    static Json Write(I v, const TypeRegistry&) { return v; }
};

// A float as the shortest decimal that reads back as the same float, so that
// 0.1f is written 0.1 rather than as its double widening 0.10000000149...;
// null when it is not finite.
Json FloatToJson(float v);

// The number `v` holds as an F; throws FieldError when it is not a number or
// does not fit F as a finite value (1e39 is infinite as a float).
template <std::floating_point F>
F FiniteNumber(const Json& v, std::string_view expected) {
    if (!v.is_number()) ThrowExpected(expected, v);
    const F value = v.get<F>();
    if (!std::isfinite(value)) {
        std::string message = "expected ";
        message.append(expected).append(", got ").append(JsonKindName(v)).append(", beyond the range of a number here");
        throw FieldError(message);
    }
    return value;
}

template <std::floating_point F>
struct FieldType<F> {
    static void Read(const Json& v, F& out, ReadContext&) { out = FiniteNumber<F>(v, "a number"); }
    static Json Write(F v, const TypeRegistry&) {
        if constexpr (std::is_same_v<F, float>) return FloatToJson(v);
        if (!std::isfinite(v)) return nullptr;
        return v;
    }
};

template <>
struct FieldType<std::string> {
    static void Read(const Json& v, std::string& out, ReadContext&) {
        if (!v.is_string()) ThrowExpected("a text", v);
        out = v.get<std::string>();
    }
    static Json Write(const std::string& v, const TypeRegistry&) { return v; }
};

void ReadFloats(const Json& v, float* out, int count, std::string_view expected);

template <glm::length_t N>
struct FieldType<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void Read(const Json& v, V& out, ReadContext&) {
        static const std::string expected = "a list of " + std::to_string(N) + " numbers";
        ReadFloats(v, &out[0], N, expected);
    }
    static Json Write(const V& v, const TypeRegistry&) {
        Json a = Json::array();
        for (glm::length_t i = 0; i < N; ++i) a.push_back(FloatToJson(v[i]));
        return a;
    }
};

// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldType<quat> {
    static void Read(const Json& v, quat& out, ReadContext& ctx) {
        vec3 e;
        FieldType<vec3>::Read(v, e, ctx);
        out = EulerToQuat(e);
    }
    static Json Write(const quat& q, const TypeRegistry& t) { return FieldType<vec3>::Write(QuatToEuler(q), t); }
};

// [r, g, b] or [r, g, b, a], each 0..1.
template <>
struct FieldType<Color> {
    static void Read(const Json& v, Color& out, ReadContext&);
    static Json Write(const Color& c, const TypeRegistry&) { return Json::array({FloatToJson(c.r), FloatToJson(c.g), FloatToJson(c.b), FloatToJson(c.a)}); }
};

template <class E>
    requires std::is_enum_v<E>
struct FieldType<E> {
    static void Read(const Json& v, E& out, ReadContext&) {
        if (v.is_string()) {
            for (const auto& [name, value] : EnumNames<E>::values)
                if (name == v.get<std::string>()) {
                    out = value;
                    return;
                }
        } else if (v.is_number_integer()) {
            for (const auto& [name, value] : EnumNames<E>::values)
                if (static_cast<std::int64_t>(value) == v.get<std::int64_t>()) {
                    out = value;
                    return;
                }
        }
        std::string expected = "one of";
        for (const auto& [name, value] : EnumNames<E>::values) expected += " \"" + std::string(name) + "\"";
        ThrowExpected(expected, v);
    }
    static Json Write(E v, const TypeRegistry&) {
        for (const auto& [name, value] : EnumNames<E>::values)
            if (value == v) return std::string(name);
        return static_cast<std::int64_t>(v);
    }
};

// "#id" names an object of the file, "#id:Type" a component on it; null or
// "" leaves the reference empty. Snapshots write the target's path.
struct RefText {
    std::string id;
    std::string type;  // empty: the object itself
};
RefText ParseRefText(const Json& v);  // throws FieldError
Json WriteObjectPath(const Object* target);
// The component on `object` named by `type` (or the first one usable as T
// when `type` is empty); throws FieldError naming what is missing.
Component* FindComponentForRef(GameObject& object, const RefText& ref, const TypeRegistry& types,
                               const std::function<bool(Component*)>& fits, std::string_view wanted);

template <class T>
struct FieldType<Ref<T>> {
    static void Read(const Json& v, Ref<T>& out, ReadContext& ctx) {
        RefText ref = ParseRefText(v);
        if (ref.id.empty()) {
            out.reset();
            return;
        }
        GameObject& object = ctx.ObjectById(ref.id);
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
            if (!ref.type.empty()) throw FieldError("expected an object reference \"#id\", got a component reference");
            out = &object;
        } else {
            Component* c = FindComponentForRef(
                object, ref, ctx.types, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; },
                TypeNameOf());
            out = dynamic_cast<T*>(c);
        }
    }
    static Json Write(const Ref<T>& r, const TypeRegistry&) { return WriteObjectPath(r.get()); }

private:
    static std::string_view TypeNameOf() {
        if constexpr (requires { T::kTypeName; }) return T::kTypeName;
        else return "component";
    }
};

template <class T>
struct FieldType<std::vector<T>> {
    static void Read(const Json& v, std::vector<T>& out, ReadContext& ctx) {
        if (!v.is_array()) ThrowExpected("a list", v);
        std::vector<T> items(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            try {
                FieldType<T>::Read(v[i], items[i], ctx);
            } catch (const FieldError& e) {
                throw FieldError("item " + std::to_string(i) + ": " + e.what());
            }
        }
        out = std::move(items);
    }
    static Json Write(const std::vector<T>& v, const TypeRegistry& types) {
        Json a = Json::array();
        for (const auto& item : v) {
            if constexpr (std::is_same_v<T, bool>) a.push_back(bool(item));
            else a.push_back(FieldType<T>::Write(item, types));
        }
        return a;
    }
};

// Plain records that register their own fields (Reflect without being a
// component) are read from a JSON object field by field.
void ReadRecord(const TypeInfo& type, void* self, const Json& v, ReadContext& ctx);
Json WriteRecord(const TypeInfo& type, const void* self, const TypeRegistry& types);
const TypeInfo& RecordType(const TypeRegistry& types, std::type_index type, std::string_view name);

template <class R>
    requires(Reflected<R> && !std::is_base_of_v<Component, R> && !std::is_same_v<R, GameObject>)
struct FieldType<R> {
    static void Read(const Json& v, R& out, ReadContext& ctx) {
        R record{};
        ReadRecord(RecordType(ctx.types, typeid(R), R::kTypeName), &record, v, ctx);
        out = std::move(record);
    }
    static Json Write(const R& r, const TypeRegistry& types) {
        return WriteRecord(RecordType(types, typeid(R), R::kTypeName), &r, types);
    }
};

}  // namespace sr
