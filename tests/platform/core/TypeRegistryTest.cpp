/*
 * Checks that TypeRegistry refuses ambiguous names and that a broken assertion ends the program.
 * Small Behaviour classes, each with a different kind of name clash, are registered in a registry
 * local to the test, and the refusal is read from the exception's message. Registration is where a
 * clash shows, since the fields are declared through Reflect.
 */
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class Lamp : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Lamp";
    static void Reflect(TypeBuilder<Lamp>& t) { t.field("brightness", &Lamp::brightness); }
    float brightness = 1;
};

// Another class that claims the same name as Lamp.
class OtherLamp : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Lamp";
    static void Reflect(TypeBuilder<OtherLamp>& t) { t.field("watts", &OtherLamp::watts); }
    int watts = 60;
};

// Registers two different members under one field name, so data naming "speed" could mean either.
class TwiceNamed : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "TwiceNamed";
    static void Reflect(TypeBuilder<TwiceNamed>& t) { t.field("speed", &TwiceNamed::speed).field("speed", &TwiceNamed::limit); }
    float speed = 0;
    float limit = 0;
};

// The member is called on, but it is registered as "enabled", a name Behaviour already uses. The
// clash lies in the registered name, not in the C++ member.
class ShadowsEnabled : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "ShadowsEnabled";
    static void Reflect(TypeBuilder<ShadowsEnabled>& t) { t.field("enabled", &ShadowsEnabled::on); }
    bool on = false;
};

// Runs the registration and hands back the message of the std::logic_error it throws. Other
// exception types are not caught here and fail the test.
std::string ErrorOf(const std::function<void()>& register_) {
    try {
        register_();
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

TEST(TypeRegistryTest, SecondTypeOfATakenNameIsRefusedNamingBoth) {
    TypeRegistry types;
    types.Register<Lamp>();
    // Both classes give the same kTypeName, so the message has to carry the C++ class names to
    // tell them apart.
    std::string error = ErrorOf([&] { types.Register<OtherLamp>(); });
    EXPECT_NE(error.find("\"Lamp\""), std::string::npos) << error;
    EXPECT_NE(error.find("sr::test::(anonymous namespace)::Lamp"), std::string::npos) << error;
    EXPECT_NE(error.find("OtherLamp"), std::string::npos) << error;
    // The first registration is untouched and still the one data reaches.
    ASSERT_NE(types.Find("Lamp"), nullptr);
    // Lookup by name and lookup by C++ type must lead to the same TypeInfo, and the refused type
    // must be reachable by neither.
    EXPECT_EQ(types.Find("Lamp"), types.Find<Lamp>());
    EXPECT_EQ(types.Find<OtherLamp>(), nullptr);
    EXPECT_NE(types.Find("Lamp")->FindField("brightness"), nullptr);
}

TEST(TypeRegistryTest, RegisteringTheSameTypeAgainKeepsTheFirst) {
    TypeRegistry types;
    const TypeInfo& first = types.Register<Lamp>();
    // Compares addresses, not contents: a reference taken from the first registration must still
    // denote the registered entry after the second.
    EXPECT_EQ(&types.Register<Lamp>(), &first);
}

TEST(TypeRegistryTest, FieldNamedTwiceIsRefused) {
    TypeRegistry types;
    EXPECT_EQ(ErrorOf([&] { types.Register<TwiceNamed>(); }), "type \"TwiceNamed\" registers the field \"speed\" twice");
}

TEST(TypeRegistryTest, OwnFieldMayNotHideAnInheritedOne) {
    TypeRegistry types;
    EXPECT_EQ(ErrorOf([&] { types.Register<ShadowsEnabled>(); }),
              "type \"ShadowsEnabled\" registers the field \"enabled\" twice");
}

TEST(AssertTest, BrokenInvariantStopsTheSanitizerBuild) {
    // Without assertions the statement below would simply run on, and EXPECT_DEATH would fail.
    if (!kAssertionsOn) GTEST_SKIP() << "assertions are compiled out of this build";
    // Earlier tests of the same program leave threads behind (scene loads).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process whose error output is matched as a pattern. The
    // leading .* accepts whatever directory the source was built from.
    EXPECT_DEATH(Assert(1 + 1 == 3, "arithmetic holds"), "assertion failed at .*TypeRegistryTest.cpp:[0-9]+.*arithmetic holds");
}

}  // namespace
}  // namespace sr::test
