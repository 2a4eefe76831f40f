/*
 * Checks objects that a scene file asks a registered function to make. Row turns the settings into
 * a JSON list of objects, and the builder turns that list into children of the object holding the
 * generator, with a prefix on their ids so that the file can refer to them. The tests cover
 * loading such a file, loading it twice, staging a long row in batches against building it whole,
 * and the errors, after which the loaded scene must stay.
 */
#include "Holder.h"
#include "platform/core/DataError.h"
#include "platform/core/ObjectBuilder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sr::test {
namespace {

// Lays out `count` objects two metres apart along x, each pointing at the
// next and the last at the file's "#anchor"; names come from a `names` file
// when one is given. `broken` makes the second object carry a bad field.
Json Row(const GeneratorContext& context) {
    const Json& s = context.settings();
    // The order of these tests matters: contains() guards the [] lookup, which a const Json does
    // not allow for a missing key, and the type check guards get<int>().
    if (!s.contains("count") || !s["count"].is_number_integer() || s["count"].get<int>() < 0)
        throw DataError(context.fileName() + ": \"count\" must be a whole number of 0 or more");
    const int count = s["count"].get<int>();
    Json names = Json::array();
    if (s.contains("names")) names = context.ReadJson(s["names"].get<std::string>())["names"];
    Json objects = Json::array();
    for (int i = 0; i < count; ++i) {
        Json holder = {{"type", "Holder"}, {"number", i}};
        // With a count of 3, item0 points at #item1, item1 at #item2 and item2 at #anchor, which
        // Row does not make itself.
        holder["target"] = i + 1 < count ? "#item" + std::to_string(i + 1) : std::string("#anchor");
        // Puts text in a number field; it needs a count of at least 2, since only index 1 carries
        // it.
        if (i == 1 && s.value("broken", false)) holder["ratio"] = "wide";
        // A names list shorter than the count is allowed: with three names, the object at index 3
        // is called "Item 3".
        objects.push_back({{"id", "item" + std::to_string(i)},
                           {"name", i < int(names.size()) ? names[i].get<std::string>() : "Item " + std::to_string(i)},
                           {"position", {2 * i, 0, 0}},
                           {"components", Json::array({holder})}});
    }
    // Gives the builder something that is not a list, for the error case of that name.
    if (s.value("notAList", false)) return Json::object();
    return objects;
}

class SceneGeneratorTest : public ::testing::Test {
protected:
    SceneGeneratorTest() {
        world.Register<Probe>();
        world.Register<Inert>();
        world.Register<Setting>();
        world.Register<Holder>();
        // Scene files pick this function by the string "Row" in the generator's "type", so it must
        // be registered before such a file is built.
        world.types.RegisterGenerator("Row", Row);
    }
    // Returns the error text, or an empty string if the scene builds. The roots from BuildAll are
    // dropped at once and never committed, so the loaded scene is not replaced in either outcome.
    std::string LoadError(const std::string& json) {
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

TEST_F(SceneGeneratorTest, GeneratedObjectsAreChildrenLikeHandPlacedOnesWithIdsOfTheirOwn) {
    world.Load("core/generated.json");
    GameObject& row = world.Find("/Row");
    ASSERT_EQ(row.childCount(), 4u) << "the hand-placed child, then the three made";
    EXPECT_EQ(row.child(0).name, "Hand Placed");
    EXPECT_EQ(row.child(1).name, "First");
    EXPECT_EQ(row.child(3).name, "Third");
    // The 2 in x comes from Row, which places index 1 at 2 * 1; the 10 in z comes from the row
    // object's own pose.
    EXPECT_EQ(world.Find("/Row/Second").transform().position(), vec3(2, 0, 10)) << "poses are local to the generator object";
    // A made id gets the generator object's id and a slash in front: "row" and "item1" give
    // "row/item1".
    EXPECT_EQ(world.Find("/Row/Second").fileId, "row/item1");

    // Inside the made objects "#item1" is the made one, and an id they do not
    // make falls back to the file's; the file reaches them by "#row/item1".
    auto* first = world.Find("/Row/First").GetComponent<Holder>();
    EXPECT_EQ(first->target.get(), &world.Find("/Row/Second"));
    EXPECT_EQ(world.Find("/Row/Third").GetComponent<Holder>()->target.get(), &world.Find("/Anchor"));
    auto* watcher = world.Find("/Watcher").GetComponent<Holder>();
    EXPECT_EQ(watcher->target.get(), &world.Find("/Row/Third"));
    ASSERT_EQ(watcher->many.size(), 2u);
    EXPECT_EQ(watcher->many[0].get(), &world.Find("/Row/Hand Placed")) << "the file's own #item0 is not shadowed";
    EXPECT_EQ(watcher->many[1].get(), &world.Find("/Row/First"));

    // A second generator object makes the same ids without a clash, named by its path.
    GameObject& second = world.Find("/Second Row");
    ASSERT_EQ(second.childCount(), 2u);
    EXPECT_EQ(second.child(0).fileId, "/Second Row/item0");
    // Both rows make an item1, so this shows that "#item1" is looked up among the objects of the
    // same generator.
    EXPECT_EQ(second.child(0).GetComponent<Holder>()->target.get(), &second.child(1));
}

TEST_F(SceneGeneratorTest, TheSameSettingsMakeTheSameObjects) {
    // Text is compared rather than pointers, because each call loads the scene anew.
    auto Describe = [&] {
        world.Load("core/generated.json");
        std::string out;
        world.world().ForEachObject(
            [&](GameObject& o) {
                const vec3 p = o.transform().position();
                out += o.Path() + " " + o.fileId + " " + std::to_string(p.x) + "," + std::to_string(p.z) + "\n";
                return true;
            },
            false);
        return out;
    };
    const std::string first = Describe();
    EXPECT_EQ(Describe(), first);
}

// What a built hierarchy holds, line by line: each object's path, id and
// place, and where its Holder points.
std::string Describe(const std::vector<std::unique_ptr<GameObject>>& roots) {
    std::string out;
    // A std::function because the lambda calls itself by name, which an auto variable could not do
    // in its own initializer. Parents are written before their children, in child order, so a
    // changed order changes the text.
    std::function<void(const GameObject&)> visit = [&](const GameObject& o) {
        const vec3 p = o.transform().position();
        out += o.Path() + " " + o.fileId + " " + std::to_string(p.x) + "," + std::to_string(p.z);
        // Objects without a Holder, or with an empty target, get no arrow.
        if (const auto* h = o.GetComponent<Holder>(); h && h->target) out += " -> " + h->target->Path();
        out += "\n";
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(o.child(i));
    };
    for (const auto& root : roots) visit(*root);
    return out;
}

// A scene staged a piece at a time over several frames takes a long
// generated row a batch at a time after its root, and ends up the same as
// one built at once: the same children in the same order, ids and links.
TEST_F(SceneGeneratorTest, StagedAPieceAtATimeALongRowComesInBatchesAndEndsTheSame) {
    const auto doc = Template::ParseText(R"({"name": "Long", "objects": [
        {"id": "anchor", "name": "Anchor"},
        {"id": "row", "name": "Row", "children": [{"name": "Hand Placed"}],
         "generator": {"type": "Row", "count": 40}},
        {"name": "Watcher", "components": [{"type": "Holder", "target": "#row/item39"}]}]})",
                                         "long.json", "scenes/long.json");
    ObjectBuilder whole(world.world(), world.scenes().templates());
    const std::string expected = Describe(whole.BuildAll(*doc));

    ObjectBuilder pieces(world.world(), world.scenes().templates());
    pieces.Begin(*doc);
    // Counts calls, not true results: the last call returns false but is still one step, so both
    // counters start at 1.
    int buildSteps = 1;
    while (pieces.BuildNextRoot()) ++buildSteps;
    int fieldSteps = 1;
    while (pieces.SetNextFields()) ++fieldSteps;
    const auto roots = pieces.FinishRoots();
    EXPECT_GE(buildSteps, 3 + 3) << "three roots, then the row's made objects in batches";
    EXPECT_EQ(fieldSteps, 1) << "41 components' fields fit one batch";
    ASSERT_EQ(roots.size(), 3u);
    // One hand-placed child and 40 made ones.
    EXPECT_EQ(roots[1]->childCount(), 41u);
    EXPECT_EQ(Describe(roots), expected);
}

TEST_F(SceneGeneratorTest, ABadFieldOfAMadeObjectFoundWhileStagingStagesNothing) {
    const auto doc = Template::ParseText(
        R"({"name": "Bad", "objects": [{"name": "G", "generator": {"type": "Row", "count": 200, "broken": true}}]})",
        "bad.json", "scenes/bad.json");
    ObjectBuilder builder(world.world(), world.scenes().templates());
    builder.Begin(*doc);
    // Building the objects succeeds; the bad "ratio" is only met when fields are set, so this loop
    // stays outside the try.
    while (builder.BuildNextRoot()) {
    }
    try {
        while (builder.SetNextFields()) {
        }
        ADD_FAILURE() << "the bad field was taken";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("\"/G/Item 1\""), std::string::npos) << e.what();
    }
    EXPECT_TRUE(builder.FinishRoots().empty()) << "nothing staged is left over";
    EXPECT_NO_THROW(builder.Begin(*doc)) << "the builder is free for the next file";
}

struct GeneratorCase {
    const char* what;
    const char* json;
    std::vector<const char*> mentions;
};

class SceneGeneratorErrors : public SceneGeneratorTest, public ::testing::WithParamInterface<GeneratorCase> {};

TEST_P(SceneGeneratorErrors, FailTheLoadNamingTheObjectAndTheGenerator) {
    const GeneratorCase& c = GetParam();
    world.Load("core/tiny.json");
    world.Step();
    const std::string message = LoadError(c.json);
    ASSERT_FALSE(message.empty()) << c.what << ": no error";
    EXPECT_NE(message.find("scenes/bad.json"), std::string::npos) << message;
    for (const char* m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
    // The frame gives a half-built scene the chance to take over before the name is checked.
    world.Step();
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Tiny") << "the loaded scene stays";
}

// The paths show which level failed: an error in the settings names "/G" and Row, while one inside
// a made object names "/G/Item 1" and adds the generator that made it. In the last row, "g" and
// "item0" combine to "g/item0", the id that the file gives to H.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneGeneratorErrors,
    ::testing::Values(
        GeneratorCase{"not an object", R"({"objects":[{"name":"G","generator":"Row"}]})",
                      {"\"/G\"", "\"generator\"", "\"type\""}},
        GeneratorCase{"unknown generator", R"({"objects":[{"name":"G","generator":{"type":"Maze"}}]})",
                      {"\"/G\"", "unknown generator", "\"Maze\""}},
        GeneratorCase{"bad settings", R"({"objects":[{"name":"G","generator":{"type":"Row","count":-1}}]})",
                      {"\"/G\"", "Row", "\"count\""}},
        GeneratorCase{"missing data file", R"({"objects":[{"name":"G","generator":{"type":"Row","count":1,"names":"core/none.json"}}]})",
                      {"\"/G\"", "Row", "core/none.json"}},
        GeneratorCase{"not a list", R"({"objects":[{"name":"G","generator":{"type":"Row","count":1,"notAList":true}}]})",
                      {"\"/G\"", "Row", "list"}},
        GeneratorCase{"bad field in a made object",
                      R"({"objects":[{"name":"G","generator":{"type":"Row","count":3,"broken":true}}]})",
                      {"\"/G/Item 1\"", "made by generator \"Row\"", "\"ratio\"", "wide"}},
        GeneratorCase{"made id already in the file",
                      R"({"objects":[{"id":"g","name":"G","generator":{"type":"Row","count":1}},{"id":"g/item0","name":"H"}]})",
                      {"duplicate id", "\"g/item0\""}}));

}  // namespace
}  // namespace sr::test
