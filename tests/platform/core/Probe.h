#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace sr::test {

// Records every lifecycle call it receives, as "<object>.<call>", into a
// shared journal, so tests can check the order across objects.
class Probe : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Probe";
    static void Reflect(TypeBuilder<Probe>& t) {
        t.field("label", &Probe::label).field("count", &Probe::count).method("Bump", &Probe::Bump);
    }
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    std::string label;
    int count = 0;

    void Bump() { ++count; }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (noteUpdates) Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    bool noteUpdates = true;

private:
    void Note(const char* call) { Journal().push_back((label.empty() ? name() : label) + "." + call); }
};

// A component with no per-frame call at all.
class Inert : public Component {
public:
    static constexpr std::string_view kTypeName = "Inert";
    static void Reflect(TypeBuilder<Inert>& t) { t.field("value", &Inert::value); }
    int value = 0;
};

}  // namespace sr::test
