/*
 * Checks which object a per-type instance lookup picks, how long it keeps it and what it returns
 * when nothing is active. The fixture registers the component in a fresh world; each case then
 * loads a scene and reads `Instance()` around a deactivation, destruction, reload or activation.
 */
#include "progress/MonoSingleton.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class Controller : public MonoSingleton<Controller> {
public:
    static constexpr std::string_view kTypeName = "Controller";
    static void Reflect(TypeBuilder<Controller>& t) { t.field("label", &Controller::label); }
    std::string label;
};

class MonoSingletonTest : public ::testing::Test {
protected:
    MonoSingletonTest() { world.Register<Controller>(); }
    TestWorld world;
};

TEST_F(MonoSingletonTest, FindsTheFirstActiveOneAndKeepsIt) {
    world.Load("progress/gameplay.json");
    ASSERT_NE(Controller::Instance(), nullptr);
    EXPECT_EQ(Controller::Instance()->label, "live") << "the inactive one earlier in load order is skipped";
    Controller* first = Controller::Instance();
    // Deactivating does not empty the slot; only destruction does.
    first->gameObject().SetActive(false);
    EXPECT_EQ(Controller::Instance(), first);
    world.world().Destroy(&first->gameObject());
    // A frame runs before the next read, so the check covers the state after the frame, not
    // straight after the destroy call.
    world.Step();
    ASSERT_NE(Controller::Instance(), nullptr);
    EXPECT_EQ(Controller::Instance()->label, "second");
}

TEST_F(MonoSingletonTest, AReloadedSceneGivesTheNewInstance) {
    world.Load("progress/gameplay.json");
    // Held as a `Ref` because it can be tested after its object is gone; a raw pointer could not.
    Ref<Controller> old = Controller::Instance();
    world.Load("progress/gameplay.json");
    EXPECT_FALSE(old);
    ASSERT_NE(Controller::Instance(), nullptr);
    EXPECT_EQ(Controller::Instance()->label, "live");
}

TEST_F(MonoSingletonTest, NothingActiveGivesEmptyAndALaterReadFindsIt) {
    world.Load("progress/asleep.json");
    EXPECT_EQ(Controller::Instance(), nullptr);
    EXPECT_EQ(Controller::Instance(), nullptr) << "no instance is made on demand";
    // No frame or reload follows, so the earlier empty results must not stick.
    world.Find("/GameController").SetActive(true);
    ASSERT_NE(Controller::Instance(), nullptr);
    EXPECT_EQ(Controller::Instance()->label, "asleep");
}

}  // namespace
}  // namespace sr::test
