/*
 * Checks how scene text becomes objects and how bad text is refused. A Template holds the parsed
 * file; ObjectBuilder stages objects from it, either in one BuildAll or through Begin,
 * BuildNextRoot, SetNextFields and FinishRoots, whose roots can then be handed to the world with
 * Commit. Valid files are checked by field, reference and pose. Faulty ones must throw a DataError
 * that tells where the trouble is, while the scene already loaded goes on untouched.
 */
#include "Holder.h"
#include "platform/core/DataError.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/TemplateLibrary.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sr::test {
namespace {

class SceneFileTest : public ::testing::Test {
protected:
    // Files name component types by string, so each type has to be registered before a file that
    // uses it is built; an unregistered name is an error, as the "unknown type" case shows.
    SceneFileTest() {
        world.Register<Probe>();
        world.Register<Inert>();
        world.Register<Setting>();
        world.Register<Holder>();
        Probe::Journal().clear();
    }
    TestWorld world;
};

TEST_F(SceneFileTest, EveryFieldKindNestingTemplatesAndReferences) {
    world.Load("core/valid.json");
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Valid");
    GameObject& holderObject = world.Find("/Holder");
    auto* h = holderObject.GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->number, -4);
    // This value does not fit in 32 bits, so it would come back changed if the number passed
    // through a 32-bit int on the way.
    EXPECT_EQ(h->big, 5000000000LL);
    EXPECT_FLOAT_EQ(h->ratio, 0.25f);
    EXPECT_TRUE(h->flag);
    EXPECT_EQ(h->text, "hello");
    EXPECT_EQ(h->offset, vec2(1, 2));
    EXPECT_EQ(h->point, vec3(4, 5, 6));
    EXPECT_EQ(h->tint, (Color{1, 0, 0, 1}));
    EXPECT_NEAR(QuatToEuler(h->turn).y, 45.0f, 1e-3);
    EXPECT_EQ(h->mode, Speed::Fast);
    EXPECT_EQ(h->setting.price, 200);
    EXPECT_EQ(h->setting.label, "Rifle");
    ASSERT_EQ(h->settings.size(), 2u);
    EXPECT_EQ(h->settings[1].label, "x");
    ASSERT_TRUE(h->prefab);
    EXPECT_EQ(h->prefab->name(), "crate");

    // Template with overrides: the scene's name, pose and field values win,
    // new components are added, the template's own references stay inside it.
    GameObject& crate = world.Find("/Big Crate");
    EXPECT_EQ(h->target.get(), &crate);
    EXPECT_EQ(h->inert.get(), crate.GetComponent<Inert>());
    EXPECT_EQ(crate.tag, "Prop");
    EXPECT_EQ(crate.layer(), 3);
    EXPECT_EQ(crate.transform().position(), vec3(10, 0, 0));
    // A count of one shows that the scene's values went into the template's own Holder and that no
    // second one was added beside it.
    EXPECT_EQ(crate.GetComponents<Holder>().size(), 1u);
    auto* crateHolder = crate.GetComponent<Holder>();
    EXPECT_EQ(crateHolder->number, 9);
    EXPECT_EQ(crateHolder->self.get(), &crate);
    GameObject& lid = world.Find("/Big Crate/Lid");
    EXPECT_EQ(crateHolder->lid.get(), lid.GetComponent<Inert>());
    EXPECT_EQ(lid.GetComponent<Inert>()->value, 7);
    EXPECT_EQ(crate.GetComponents<Inert>().size(), 1u);
    EXPECT_EQ(crate.GetComponent<Inert>()->value, 1);

    ASSERT_EQ(h->many.size(), 3u);
    EXPECT_EQ(h->many[0].get(), &crate);
    // An empty reference keeps its slot, so the entry after it stays at index 2.
    EXPECT_FALSE(h->many[1]);
    EXPECT_EQ(h->many[2].get(), &holderObject);

    // Local poses nest: Holder (1,2,3) turned 90° right, Mid up 1, Deep forward 1 → +x in the world.
    vec3 deep = world.Find("/Holder/Mid/Deep").transform().position();
    // The right turn sends forward (0,0,1) to (1,0,0). Mid lands at (1,3,3), and one step forward
    // from there puts Deep at (2,3,3).
    EXPECT_NEAR(deep.x, 2, 1e-5);
    EXPECT_NEAR(deep.y, 3, 1e-5);
    EXPECT_NEAR(deep.z, 3, 1e-5);
}

// A big scene is built a piece at a time over several frames: the first
// root's references to a later one are only set once every root is there.
TEST_F(SceneFileTest, BuildingAPieceAtATimeResolvesReferencesToLaterRoots) {
    TemplateRef file = Template::Parse(std::filesystem::path(SIRENROW_FIXTURES) / "core/valid.json", "core/valid.json");
    ObjectBuilder builder(world.world(), world.scenes().templates());
    builder.Begin(*file);
    // True means there is more to build. This call builds Holder; the loop below builds the crate
    // and ends on false.
    EXPECT_TRUE(builder.BuildNextRoot()) << "a second root is still to come";
    while (builder.BuildNextRoot()) {
    }
    EXPECT_FALSE(builder.BuildNextRoot()) << "nothing left to build";
    EXPECT_FALSE(builder.SetNextFields()) << "a few fields take one batch";
    auto roots = builder.FinishRoots();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name, "Holder");
    // The raw pointer is taken before Commit receives the roots by move; finding the same address
    // afterwards shows that the staged object itself went into the world, not a copy.
    GameObject* crate = roots[1].get();
    auto* h = roots[0]->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->target.get(), crate);
    EXPECT_EQ(h->many[2].get(), roots[0].get());

    world.world().Commit(std::move(roots), world.world().CreateScene("Staged", "", -1));
    EXPECT_EQ(&world.Find("/Big Crate"), crate);
}

TEST_F(SceneFileTest, ABadFieldFoundWhileBuildingARootAtATimeThrowsAndStagesNothing) {
    const auto path = std::filesystem::path(SIRENROW_FIXTURES) / "core/assets/scenes/Broken.json";
    TemplateRef file = Template::Parse(path, "scenes/Broken.json");
    ObjectBuilder builder(world.world(), world.scenes().templates());
    builder.Begin(*file);
    // The only root builds without complaint; its bad field is not met until FinishRoots, which
    // does the field work that no SetNextFields call has done here.
    EXPECT_FALSE(builder.BuildNextRoot());
    try {
        builder.FinishRoots();
        ADD_FAILURE() << "the bad field was taken";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("\"label\""), std::string::npos) << e.what();
    }
    EXPECT_TRUE(builder.FinishRoots().empty()) << "nothing staged is left over";
    EXPECT_NO_THROW(builder.Begin(*file)) << "the builder is free for the next file";
}

// The library keeps what each path resolved to, but by the folder of the file
// naming it: the same name beside two scenes is two templates.
TEST_F(SceneFileTest, ATemplateNamedBesideTwoScenesIsEachScenesOwn) {
    const std::filesystem::path beside = std::filesystem::path(SIRENROW_FIXTURES) / "core/beside";
    TemplateLibrary library(std::filesystem::path(SIRENROW_FIXTURES) / "core/assets");
    // The second pass repeats both requests once the library has seen them, so a kept answer filed
    // under "part.json" alone would return the wrong part.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(library.Load("part.json", beside / "north/scene.json")->name(), "north part");
        EXPECT_EQ(library.Load("part.json", beside / "south/scene.json")->name(), "south part");
    }
    EXPECT_THROW(library.Load("part.json", beside / "scene.json"), DataError) << "nothing of that name beside it";
}

TEST_F(SceneFileTest, InstantiateBuildsATemplateAtAPose) {
    world.Load("core/valid.json");
    auto* h = world.Find("/Holder").GetComponent<Holder>();
    GameObject* copy = world.world().Instantiate(*h->prefab, vec3(0, 0, 5), EulerToQuat(vec3(0, 180, 0)));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Crate");
    // Half a turn about y sends forward (0,0,1) to (0,0,-1).
    EXPECT_NEAR(copy->transform().forward().z, -1, 1e-5);
    EXPECT_NEAR(world.Find("/Holder").GetComponent<Holder>()->point.x, 4, 0);
    GameObject* second = world.world().Instantiate(*h->prefab, vec3(0), quat(1, 0, 0, 0));
    EXPECT_NE(second->GetComponent<Holder>()->self.get(), copy) << "each copy's references point into itself";
    EXPECT_EQ(second->GetComponent<Holder>()->self.get(), second);
}

// One faulty scene: a label for the failure output, the JSON, and the pieces of text that must all
// appear in the error. The pointers refer to string literals, which live as long as the program.
struct BadCase {
    const char* what;
    const char* json;
    std::vector<const char*> mentions;
};

class SceneFileErrors : public SceneFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneFileErrors, NamesTheFileObjectComponentAndField) {
    const BadCase& c = GetParam();
    world.Load("core/tiny.json");
    world.Step();
    // Loading and stepping the valid scene filled the journal; after this, an entry would have to
    // come from the objects being staged.
    Probe::Journal().clear();
    // Stays empty if neither parsing nor building throws, which is what the ASSERT below catches.
    std::string message;
    try {
        auto doc = Template::ParseText(c.json, "bad.json", "scenes/bad.json");
        ObjectBuilder builder(world.world(), world.scenes().templates());
        builder.BuildAll(*doc);
    } catch (const DataError& e) {
        message = e.what();
    }
    ASSERT_FALSE(message.empty()) << c.what << ": no error";
    EXPECT_NE(message.find("scenes/bad.json"), std::string::npos) << message;
    for (const char* m : c.mentions) EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
    EXPECT_TRUE(Probe::Journal().empty()) << "a staged object must see no lifecycle call";
}

// The list in each row holds what the message must offer to find the mistake, such as the object
// path, the field or the accepted values. A misspelt "lable" must also bring up the real name
// "label". List items count from 0: in "settings" the empty first record is fine and "item 1" is
// the second. The fraction 1.5 is refused for a whole-number field, not rounded.
INSTANTIATE_TEST_SUITE_P(
    Table, SceneFileErrors,
    ::testing::Values(
        BadCase{"unknown type", R"({"objects":[{"id":"x","name":"X","components":[{"type":"Nope"}]}]})",
                {"\"/X\"", "#x", "Nope"}},
        BadCase{"unknown field", R"({"objects":[{"name":"X","children":[{"name":"Y","components":[{"type":"Probe","lable":"a"}]}]}]})",
                {"\"/X/Y\"", "Probe", "\"lable\"", "label"}},
        BadCase{"wrong value type", R"({"objects":[{"name":"X","components":[{"type":"Holder","number":"five"}]}]})",
                {"\"/X\"", "Holder", "\"number\"", "whole number", "five"}},
        BadCase{"fraction for an int", R"({"objects":[{"name":"X","components":[{"type":"Holder","number":1.5}]}]})",
                {"\"number\"", "whole number"}},
        BadCase{"wrong list length", R"({"objects":[{"name":"X","components":[{"type":"Holder","point":[1,2]}]}]})",
                {"\"point\"", "3 numbers"}},
        BadCase{"bad enum", R"({"objects":[{"name":"X","components":[{"type":"Holder","mode":"Warp"}]}]})",
                {"\"mode\"", "Slow", "Fast"}},
        BadCase{"bad record field", R"({"objects":[{"name":"X","components":[{"type":"Holder","settings":[{},{"price":"a"}]}]}]})",
                {"\"settings\"", "item 1", "\"price\""}},
        BadCase{"dangling reference", R"({"objects":[{"name":"X","components":[{"type":"Holder","target":"#ghost"}]}]})",
                {"\"/X\"", "Holder", "\"target\"", "#ghost"}},
        BadCase{"reference to a missing component", R"({"objects":[{"id":"x","name":"X","components":[{"type":"Holder","inert":"#x:Inert"}]}]})",
                {"\"inert\"", "#x:Inert", "no Inert"}},
        BadCase{"reference of the wrong kind", R"({"objects":[{"id":"x","name":"X","components":[{"type":"Holder","target":"#x:Holder"}]}]})",
                {"\"target\"", "component reference"}},
        BadCase{"duplicate id", R"({"objects":[{"id":"x","name":"A"},{"id":"x","name":"B"}]})", {"duplicate id", "\"x\"", "\"/B\""}},
        BadCase{"unknown object field", R"({"objects":[{"name":"A","positon":[0,0,0]}]})", {"\"/A\"", "\"positon\""}},
        BadCase{"layer out of range", R"({"objects":[{"name":"A","layer":40}]})", {"\"/A\"", "\"layer\"", "0..31"}},
        BadCase{"run-time state", R"({"objects":[{"name":"A","components":[{"type":"Holder","counter":3}]}]})",
                {"\"counter\"", "run-time"}},
        BadCase{"missing template", R"({"objects":[{"name":"A","template":"templates/none.json"}]})",
                {"\"/A\"", "\"template\"", "templates/none.json"}},
        BadCase{"enabled of the wrong type", R"({"objects":[{"name":"A","components":[{"type":"Probe","enabled":"yes"}]}]})",
                {"\"enabled\"", "true or false"}}));

TEST_F(SceneFileTest, UnreadableJsonGivesLineAndColumn) {
    std::string message;
    try {
        // The stray comma is on the third line of the text, hence ":3:" in the expected message;
        // the column that follows is not pinned.
        Template::ParseText("{\n  \"name\": \"X\",\n  \"objects\": [ {,} ]\n}", "x.json", "scenes/x.json");
    } catch (const DataError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("scenes/x.json:3:"), std::string::npos) << message;
    EXPECT_NE(message.find("unreadable JSON"), std::string::npos) << message;
}

TEST_F(SceneFileTest, ABadFileLeavesTheLoadedSceneAlone) {
    world.Load("core/tiny.json");
    world.Step();
    Probe::Journal().clear();
    EXPECT_THROW(world.Load("core/lifecycle.json_missing"), DataError);
    // The first object is valid and the second gives a number for a text field, so the failure
    // comes with a good object in the same file. Neither may reach the world.
    auto doc = Template::ParseText(R"({"name":"Half","objects":[{"name":"Good","components":[{"type":"Probe"}]},
                                      {"name":"Bad","components":[{"type":"Probe","label":1}]}]})",
                                   "half.json", "half.json");
    ObjectBuilder builder(world.world(), world.scenes().templates());
    EXPECT_THROW(builder.BuildAll(*doc), DataError);
    world.Step();
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Tiny");
    EXPECT_NE(world.world().FindByPath("/Only"), nullptr);
    EXPECT_EQ(world.world().FindByPath("/Good"), nullptr);
    // The journal was cleared after the first Step, so one more frame of the old scene gives
    // exactly this entry. An Awake from Good, or an OnDisable from a torn-down scene, would break
    // the match.
    EXPECT_EQ(Probe::Journal(), std::vector<std::string>{"Tiny.Update"});
}

}  // namespace
}  // namespace sr::test
