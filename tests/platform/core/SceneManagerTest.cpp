/*
 * Loads fixture scenes into a headless TestWorld and checks when a scene swap takes effect, what
 * survives it and how failures are reported. A load requested through LoadScene or LoadSceneAsync
 * leaves the active scene alone until frames are stepped, while LoadSceneNow acts within the call.
 * Evidence comes from the active scene's name, object lookups by path and the journal that Probe
 * components share, which tests clear just before the step they want to observe.
 */
#include "Probe.h"
#include "platform/core/AsyncOperation.h"
#include "platform/core/DataError.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace sr::test {
namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    // Component types are registered before the scene that may use them is loaded, and the build
    // list before a scene is asked for by name. Each test therefore begins one frame into "Start".
    SceneManagerTest() : world(std::string(SIRENROW_FIXTURES) + "/core/assets") {
        world.Register<Probe>();
        world.Register<Inert>();
        Probe::Journal().clear();
        world.scenes().LoadBuildList();
        world.scenes().LoadSceneNow("Start");
        world.Step();
    }
    // A failed ASSERT here leaves only this helper, not the calling test, so callers check
    // isDone() again before they rely on the result.
    void StepUntil(const std::function<bool()>& done) { ASSERT_TRUE(world.StepUntil(done)); }
    bool Noted(const std::string& entry) {
        auto& j = Probe::Journal();
        return std::find(j.begin(), j.end(), entry) != j.end();
    }
    TestWorld world;
};

TEST_F(SceneManagerTest, BuildListNamesComeFromTheFiles) {
    const auto& list = world.scenes().buildList();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].name, "Start");
    EXPECT_EQ(list[1].name, "Menu") << "the name is read even when it is not the first key";
    EXPECT_EQ(world.scenes().BuildIndexOf("Big"), 3);
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Start");
    EXPECT_EQ(world.scenes().GetActiveScene().buildIndex, 0);
}

TEST_F(SceneManagerTest, LoadSceneSwapsAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    GameObject& keeper = world.Find("/Keeper");
    world.world().DontDestroyOnLoad(keeper);
    Ref<GameObject> local = &world.Find("/Local");
    ASSERT_TRUE(world.scenes().LoadScene("Menu"));
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Start") << "not before the frame ends";
    // The fixture's own step has already run frames in "Start"; clearing here makes sure that the
    // entries checked below come from the swapping frame.
    Probe::Journal().clear();
    world.Step();
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Menu");
    EXPECT_FALSE(local);
    EXPECT_TRUE(Noted("Local.Update")) << "the requesting frame finished in the old scene";
    EXPECT_TRUE(Noted("Local.OnDestroy"));
    EXPECT_TRUE(Noted("Menu.Awake"));
    EXPECT_FALSE(Noted("Keeper.OnDisable"));
    EXPECT_NE(world.world().FindByPath("/Keeper"), nullptr);

    // Loading by build index takes the same deferred path. The "/Local" found afterwards is a new
    // object, since the first one was destroyed with its scene.
    ASSERT_TRUE(world.scenes().LoadScene(0));
    world.Step();
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Start");
    EXPECT_NE(world.world().FindByPath("/Keeper"), nullptr);
    EXPECT_NE(world.world().FindByPath("/Local"), nullptr);
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedAndABrokenOneKeepsTheCurrentScene) {
    EXPECT_FALSE(world.scenes().LoadScene("Nowhere"));
    EXPECT_FALSE(world.scenes().LoadScene(9));
    EXPECT_EQ(world.scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(world.log.Contains("Nowhere"));

    // The name is known, so the request is accepted; the bad content shows only when the frame
    // ends, and then through lastError() instead of an exception.
    ASSERT_TRUE(world.scenes().LoadScene("Broken"));
    world.Step();
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Start");
    ASSERT_TRUE(world.scenes().lastError());
    EXPECT_NE(world.scenes().lastError()->find("scenes/Broken.json"), std::string::npos);
    EXPECT_NE(world.scenes().lastError()->find("\"label\""), std::string::npos);
    EXPECT_THROW(world.scenes().LoadSceneNow("Broken"), DataError);
    EXPECT_NE(world.world().FindByPath("/Local"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenSwaps) {
    auto op = world.scenes().LoadSceneAsync("Big");
    ASSERT_NE(op, nullptr);
    std::vector<float> seen;
    StepUntil([&] {
        // Sampling before testing for completion puts the final value into the sorted check too.
        seen.push_back(op->progress());
        return op->isDone();
    });
    ASSERT_TRUE(op->isDone());
    EXPECT_TRUE(op->error().empty());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "progress never goes back";
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Big");
    EXPECT_NE(world.world().FindByPath("/Block 399/Part"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadWaitsAtNinetyPercentUntilActivationIsAllowed) {
    auto op = world.scenes().LoadSceneAsync("Menu");
    // Must be cleared before the first step, or the scene could activate as soon as it is loaded.
    op->allowSceneActivation = false;
    StepUntil([&] { return op->progress() >= 0.9f; });
    world.Step(3);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Start");
    op->allowSceneActivation = true;
    world.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Menu");
}

TEST_F(SceneManagerTest, AsyncLoadOfABrokenSceneFinishesWithTheError) {
    auto op = world.scenes().LoadSceneAsync("Broken");
    StepUntil([&] { return op->isDone(); });
    ASSERT_TRUE(op->isDone());
    EXPECT_NE(op->error().find("Broken.json"), std::string::npos);
    EXPECT_EQ(world.scenes().GetActiveScene().name, "Start");
}

}  // namespace
}  // namespace sr::test
