#include "platform/core/Object.h"

#include <vector>

namespace sr {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Objects are created and destroyed on the main thread only (scene parsing off
// the main thread produces data, never objects), so the table needs no lock.
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays unused: index 0 is never handed out
    std::vector<std::uint32_t> free;

    ObjectId Add(Object* object) {
        std::uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.emplace_back();
        }
        slots[index].object = object;
        return ObjectId{index, slots[index].generation};
    }

    void Remove(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
        if (++slot.generation == 0) slot.generation = 1;  // 0 means "no object"
        free.push_back(id.index);
    }
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() : id_(Table().Add(this)) {}

Object::~Object() { Table().Remove(id_); }

Object* Object::Find(ObjectId id) {
    auto& table = Table();
    if (!id || id.index >= table.slots.size()) return nullptr;
    const Slot& slot = table.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace sr
