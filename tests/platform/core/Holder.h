/*
 * Supplies the scene tests with a component and a nested record to fill from JSON. Reflect binds
 * the members to the keys a file uses for them, and the EnumNames specialization does the same for
 * the values of Speed. Tests load a scene, then read the public members back directly.
 */
#pragma once

#include "Probe.h"
#include "platform/core/Template.h"

namespace sr::test {

enum class Speed { Slow = 1, Fast = 2 };

struct Setting {
    static constexpr std::string_view kTypeName = "Setting";
    static void Reflect(TypeBuilder<Setting>& t) { t.field("price", &Setting::price).field("label", &Setting::label); }
    int price = 0;
    std::string label;
};

// A component with a field of every kind the scene format knows.
class Holder : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Holder";
    static void Reflect(TypeBuilder<Holder>& t) {
        t.field("number", &Holder::number)
            .field("big", &Holder::big)
            .field("ratio", &Holder::ratio)
            .field("flag", &Holder::flag)
            .field("text", &Holder::text)
            .field("offset", &Holder::offset)
            .field("point", &Holder::point)
            .field("tint", &Holder::tint)
            .field("turn", &Holder::turn)
            .field("mode", &Holder::mode)
            .field("target", &Holder::target)
            .field("self", &Holder::self)
            .field("inert", &Holder::inert)
            .field("lid", &Holder::lid)
            .field("prefab", &Holder::prefab)
            .field("many", &Holder::many)
            .field("setting", &Holder::setting)
            .field("settings", &Holder::settings)
            .state("counter", &Holder::counter);
    }

    int number = 0;
    std::int64_t big = 0;
    float ratio = 0;
    bool flag = false;
    std::string text;
    vec2 offset{0};
    vec3 point{0};
    Color tint;
    quat turn{1, 0, 0, 0};
    // Speed has no value 0, so an explicit initializer is needed to start on a named one.
    Speed mode = Speed::Slow;
    Ref<GameObject> target;
    Ref<GameObject> self;
    Ref<Inert> inert;
    Ref<Inert> lid;
    TemplateRef prefab;
    std::vector<Ref<GameObject>> many;
    Setting setting;
    std::vector<Setting> settings;
    // Registered through state() instead of field(), so a scene file that sets "counter" is
    // refused with a message mentioning run-time.
    int counter = 0;
};

}  // namespace sr::test

template <>
struct sr::EnumNames<sr::test::Speed> {
    // Turns the text "Fast" in a file into Speed::Fast. An unknown name fails with an error that
    // lists both names, which the bad enum case checks.
    static constexpr std::pair<std::string_view, sr::test::Speed> values[] = {{"Slow", sr::test::Speed::Slow},
                                                                              {"Fast", sr::test::Speed::Fast}};
};
