/*
 * Drives the in-game pause panel by button and by back key, and checks what it does to game time,
 * the quality level and the camera's view distance. The fixture binds an in-memory store and
 * writes a quality level before it loads the scene, so that the start-up path has a stored value
 * to apply. Time scale, quality level and the Prefs binding are static state shared between tests,
 * and have to be put back afterwards.
 */
#include "frontend/FrontendTypes.h"
#include "frontend/PauseMenu.h"
#include "kits/vehicle/VehicleTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderTypes.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class PauseMenuTest : public ::testing::Test {
protected:
    PauseMenuTest() {
        RegisterUiTypes(world.types);
        RegisterRenderTypes(world.types);
        RegisterAudioTypes(world.types);
        RegisterVehicleTypes(world.types);
        RegisterFrontendTypes(world.types);
        Prefs::Bind(store.get());
        Prefs::SetInt("QualityLevel", 2);
        world.Load("frontend/Pause.json");
        world.Step();
    }
    ~PauseMenuTest() override {
        // Prefs holds a plain pointer to the store, which is destroyed right after this body, so
        // it is unbound first.
        Prefs::Bind(nullptr);
        QualitySettings::SetQualityLevel(QualitySettings::kDefaultLevel);
    }
    void Press(const char* key) {
        InputSystem& input = world.world().GetSystem<InputSystem>();
        input.InjectKey(key, true);
        world.Step();
        input.InjectKey(key, false);
        world.Step();
    }
    void Click(const char* path) { world.Find(path).GetComponent<Button>()->Click(); }
    bool PanelShown() { return world.Find("/Canvas/Pause/Panel").activeSelf(); }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld world;
};

TEST_F(PauseMenuTest, TheStoredLevelIsInForceBeforeThePanelIsEverOpened) {
    // Level 2 gives this camera a far plane of 130 and level 0, chosen in the next test, one of
    // 70. That makes the far plane a visible sign of the level in force.
    EXPECT_EQ(world.Find("/Camera").GetComponent<Camera>()->farClipPlane, 130);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
}

TEST_F(PauseMenuTest, ThePauseButtonStopsGameTimeAndResumeRestartsIt) {
    Click("/Canvas/Pause/Pause Button");
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Time::timeScale(), 0);
    const float before = Time::time();
    world.Step(30);
    // Exact equality is meant: with a scale of 0, thirty frames must add nothing at all.
    EXPECT_EQ(Time::time(), before) << "the city stands still behind the panel";

    Click("/Canvas/Pause/Panel/Card/Low");
    EXPECT_EQ(world.Find("/Camera").GetComponent<Camera>()->farClipPlane, 70) << "a level chosen here applies at once";
    EXPECT_EQ(Prefs::GetInt("QualityLevel"), 0);

    Click("/Canvas/Pause/Panel/Resume Button");
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(PauseMenuTest, TheBackKeyOpensAndClosesThePanel) {
    // Each key opens and closes the panel in turn, so the second key starts from the same closed
    // state as the first.
    for (const char* key : {"Escape", "AC Back"}) {
        Press(key);
        EXPECT_TRUE(PanelShown()) << key;
        EXPECT_EQ(Time::timeScale(), 0);
        Press(key);
        EXPECT_FALSE(PanelShown()) << key;
        EXPECT_EQ(Time::timeScale(), 1);
    }
}

TEST_F(PauseMenuTest, NoPauseWhileAnAdvertHoldsGameTime) {
    Time::SetTimeScale(0);  // as a full-screen advert does
    Press("Escape");
    // Time was already stopped by something else. Opening here would let Resume set the scale to 1
    // while the advert is still showing.
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Time::timeScale(), 0) << "the advert restarts time when it closes";
    // Restores the static scale, so that no stopped clock is left behind.
    Time::SetTimeScale(1);
}

}  // namespace
}  // namespace sr::test
