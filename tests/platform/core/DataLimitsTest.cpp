/*
 * Checks that out-of-range, oversized or too deeply nested data is refused with a short error
 * naming where it went wrong. BuildError parses and builds a JSON text in the fixture's world and
 * returns the error, and a parameterised table feeds it one bad input per case. Two further tests
 * reach the depth limit by other routes: a chain of template files, and objects parented in code
 * and then written to a snapshot, where the excess is left out and logged rather than refused.
 */
#include "Holder.h"
#include "platform/core/DataError.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/Snapshot.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

// Declares the ranges data must keep to, as the engine's cameras and colliders do.
class Lens : public Behaviour {
public:
    static constexpr std::string_view kTypeName = "Lens";
    // Inside leaves out both ends, so 0 and 180 are refused while 179.5 loads. AtLeast accepts its
    // bound, and on a vector it applies to each component: [0,2,3] loads, [1,-2,1] does not.
    static void Reflect(TypeBuilder<Lens>& t) {
        t.field("fieldOfView", &Lens::fieldOfView, NumberRange::Inside(0, 180))
            .field("size", &Lens::size, NumberRange::AtLeast(0));
    }
    float fieldOfView = 60;
    vec3 size{1};
};

std::string Repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

class DataLimitsTest : public ::testing::Test {
protected:
    // Components are looked up by type name, so both types must be registered before any text that
    // uses them is built.
    DataLimitsTest() {
        world.Register<Holder>();
        world.Register<Lens>();
    }

    // The error building `json` as "scenes/bad.json" gives, or "" when it builds.
    std::string BuildError(const std::string& json) {
        // Parsing and building share the try, because some limits show in the text and others only
        // when a value reaches its field.
        try {
            auto doc = Template::ParseText(json, "bad.json", "scenes/bad.json");
            ObjectBuilder builder(world.world(), world.scenes().templates());
            builder.BuildAll(*doc);
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }

    TestWorld world;
};

// The description also becomes the test's name, so it must stay unique once punctuation is
// replaced; every string in mentions has to appear in the error.
struct LimitCase {
    const char* what;
    std::string json;
    std::vector<std::string> mentions;
};

class DataLimitsTable : public DataLimitsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(DataLimitsTable, RefusedNamingFileObjectAndField) {
    const LimitCase& c = GetParam();
    const std::string message = BuildError(c.json);
    ASSERT_FALSE(message.empty()) << c.what << ": no error";
    EXPECT_NE(message.find("scenes/bad.json"), std::string::npos) << message;
    for (const auto& m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
    // Keeps long input from being echoed whole: a name of 100000 bytes must be shortened, with its
    // length given instead.
    EXPECT_LT(message.size(), 400u) << c.what << ": " << message;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DataLimitsTable,
    ::testing::Values(
        LimitCase{"a list nested 300 deep",
                  R"({"objects":[{"name":"X","components":[{"type":"Holder","many":)" + Repeat("[", 300) +
                      Repeat("]", 300) + "}]}]}",
                  {"scenes/bad.json:1:", "more than 256 levels"}},
        LimitCase{"children nested 200 deep", R"({"objects":[)" + Repeat(R"({"name":"N","children":[)", 200) +
                                                  Repeat("]}", 200) + "]}",
                  {"scenes/bad.json:1:", "more than 256 levels"}},
        LimitCase{"a number beyond a double",
                  "{\"objects\":[\n{\"name\":\"X\",\n\"position\":[0, 1e400, 0]}]}", {"scenes/bad.json:3:", "1e400"}},
        LimitCase{"a position beyond a float", R"({"objects":[{"name":"X","position":[0, 1e39, 0]}]})",
                  {"\"/X\"", "\"position\"", "1e+39"}},
        LimitCase{"a colour out of 0..1", R"({"objects":[{"name":"X","components":[{"type":"Holder","tint":[1e30,-5,2]}]}]})",
                  {"\"/X\"", "Holder", "\"tint\"", "0..1", "1e+30"}},
        LimitCase{"a field of view below 0",
                  R"({"objects":[{"name":"Eye","components":[{"type":"Lens","fieldOfView":-1e30}]}]})",
                  {"\"/Eye\"", "Lens", "\"fieldOfView\"", "more than 0 and less than 180", "-1e+30"}},
        LimitCase{"a field of view of 180", R"({"objects":[{"name":"Eye","components":[{"type":"Lens","fieldOfView":180}]}]})",
                  {"\"fieldOfView\"", "less than 180"}},
        LimitCase{"a negative size", R"({"objects":[{"name":"Box","components":[{"type":"Lens","size":[1,-2,1]}]}]})",
                  {"\"/Box\"", "\"size\"", "0 or more", "-2"}},
        LimitCase{"a field name of 100000 bytes",
                  R"({"objects":[{"name":"X","components":[{"type":"Lens",")" + std::string(100000, 'f') + R"(":1}]}]})",
                  {"\"/X\"", "unknown field", "(100000 bytes)"}},
        LimitCase{"a text of 100000 bytes where a number belongs",
                  R"({"objects":[{"name":"X","components":[{"type":"Lens","fieldOfView":")" + std::string(100000, 'f') +
                      R"("}]}]})",
                  {"\"fieldOfView\"", "(100000 bytes)"}},
        LimitCase{"an absolute template path", R"({"objects":[{"name":"X","template":"/etc/passwd"}]})",
                  {"\"/X\"", "\"template\"", "\"/etc/passwd\" is not a path inside the assets folder"}},
        LimitCase{"a template path climbing out", R"({"objects":[{"name":"X","template":"../../../../../../../../etc/passwd"}]})",
                  {"\"/X\"", "\"template\"", "no file"}},
        LimitCase{"a template field climbing out of the fixtures",
                  R"({"objects":[{"name":"X","components":[{"type":"Holder","prefab":"../CMakeLists.txt"}]}]})",
                  {"\"prefab\"", "no file \"../CMakeLists.txt\""}},
        LimitCase{"a ratio beyond a float", R"({"objects":[{"name":"X","components":[{"type":"Holder","ratio":-1e300}]}]})",
                  {"\"ratio\"", "-1e+300"}}),
    [](const ::testing::TestParamInfo<LimitCase>& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores here: "a colour out of 0..1"
        // becomes a_colour_out_of_0__1. The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(DataLimitsTest, NumbersInsideTheirRangesLoad) {
    // Values at or just inside the limits: 0 and 1 for a colour, 0 for a size, and -3e38, which a
    // float can still hold.
    EXPECT_EQ(BuildError(R"({"objects":[{"name":"Eye","components":[{"type":"Lens","fieldOfView":179.5,"size":[0,2,3]},
                                       {"type":"Holder","tint":[0,1,0.5,1],"ratio":-3e38}]}]})"),
              "");
}

// Objects may also nest through templates, one file naming the next.
TEST_F(DataLimitsTest, TemplatesNestedTooDeepAreRefusedNamingTheFile) {
    const fs::path dir = fs::path(testing::TempDir()) / "deep_templates";
    // Clears what an interrupted earlier run may have left, since the folder name is fixed.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const int files = 200;  // two objects each: its root and the child naming the next
    for (int i = 0; i < files; ++i) {
        std::string name = "t";
        name.append(std::to_string(i)).append(".json");
        std::ofstream out(dir / name);
        out << R"({"name":"t)" << i << R"(","objects":[{"name":"Level)" << i << R"(")";
        // The last file names no child, so the chain ends properly and only its depth can be at
        // fault.
        if (i + 1 < files) out << R"(,"children":[{"template":"t)" << i + 1 << R"(.json"}])";
        out << "}]}";
    }
    // A world of its own with this folder as its assets, so that names such as t1.json are found
    // there.
    TestWorld deep(dir);
    std::string message;
    try {
        deep.scenes().LoadSceneNow((dir / "t0.json").string());
    } catch (const DataError& e) {
        message = e.what();
    }
    // At two levels a file, t0 to t127 use up all 256, so t128 is the first file past the limit.
    EXPECT_NE(message.find("t128.json"), std::string::npos) << message;
    EXPECT_NE(message.find("more than 256 levels deep"), std::string::npos) << message;
    EXPECT_LT(message.size(), 400u) << message;
    fs::remove_all(dir);
}

TEST_F(DataLimitsTest, SnapshotLeavesOutObjectsParentedTooDeepAtRunTime) {
    // Parenting in code does not go through ObjectBuilder, so a chain of 300 objects can exist
    // although data could not describe it.
    GameObject* parent = &world.world().CreateGameObject("Level0");
    for (int i = 1; i < 300; ++i) {
        GameObject& child = world.world().CreateGameObject("Level" + std::to_string(i));
        child.SetParent(parent);
        parent = &child;
    }
    Json snapshot = WriteSnapshot(world.world());
    int depth = 0;
    // Follows the first child at each level and counts the objects, including the last, whose
    // empty child list ends the walk.
    for (const Json* o = &snapshot["objects"][0]; o; ++depth)
        o = (*o)["children"].empty() ? nullptr : &(*o)["children"][0];
    // Level0 to Level255 are 256 objects, so Level255 is the last one written and the one named in
    // the log.
    EXPECT_EQ(depth, ObjectBuilder::kMaxDepth);
    EXPECT_TRUE(world.log.Contains("snapshot: the children of 'Level255' are left out"));
}

}  // namespace
}  // namespace sr::test
