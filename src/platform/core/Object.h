#pragma once

#include <cstdint>
#include <functional>

namespace sr {

// A generation-checked handle to an engine object. The index names a slot in
// the process-wide object table; the generation changes every time the slot is
// reused, so an id of a destroyed object never finds its successor.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything a Ref can point at: game objects and components. It
// takes a slot in the object table for its whole life, so Find() answers
// "does it still exist" without ever touching freed memory.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // The live object behind `id`, or nullptr once it has been destroyed.
    static Object* Find(ObjectId id);

private:
    ObjectId id_;
};

}  // namespace sr

template <>
struct std::hash<sr::ObjectId> {
    std::size_t operator()(sr::ObjectId id) const noexcept {
        return (std::size_t(id.generation) << 32) ^ id.index;
    }
};
