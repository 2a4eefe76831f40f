#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/CollisionListener.h"

#include <string>
#include <string_view>
#include <vector>

namespace sr::test {

// The journal entry of `self` hearing `call` about `other` tagged `tag`.
inline std::string Said(std::string_view self, std::string_view call, std::string_view other, std::string_view tag) {
    std::string entry(self);
    for (std::string_view part : {std::string_view("."), call, std::string_view("("), other, std::string_view(":"), tag,
                                  std::string_view(")")})
        entry.append(part);
    return entry;
}

// Notes every trigger and collision call it gets as
// "<own object>.<call>(<other object>:<other tag>)" in a shared journal,
// and keeps the last collision.
class Recorder : public Behaviour, public CollisionListener {
public:
    static constexpr std::string_view kTypeName = "Recorder";
    static void Reflect(TypeBuilder<Recorder>& t) { t.field("stays", &Recorder::stays); }
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    static int Count(const std::string& entry) {
        int n = 0;
        for (const auto& e : Journal()) n += e == entry;
        return n;
    }

    bool stays = false;  // note OnTriggerStay too
    int stayCount = 0;
    Collision last;
    int collisions = 0;

    void OnTriggerEnter(Collider& other) override { Note("Enter", other); }
    void OnTriggerStay(Collider& other) override {
        ++stayCount;
        if (stays) Note("Stay", other);
    }
    void OnTriggerExit(Collider& other) override { Note("Exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        last = c;
        ++collisions;
        Note("Hit", *c.collider);
    }

private:
    void Note(const char* call, Collider& other) { Journal().push_back(Said(name(), call, other.name(), other.tag())); }
};

}  // namespace sr::test
