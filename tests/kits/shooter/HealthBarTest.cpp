/*
 * Follows a health bar over an enemy's head through the cases that show or hide it: a recent hit,
 * the player's aim, distance and death. The fixture sets only the bar's fill by hand; the bar's
 * target and the display's motor and bar are left for the components to find. One test then
 * changes a single condition at a time, stepping the world after each.
 */
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/EnemyHealthDisplay.h"
#include "kits/shooter/HealthBar.h"
#include "kits/shooter/ShooterTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// The yard's Hero (tagged Player, at the origin facing +z) and a Stranger
// 10 m to the east given health, a bar over its head and a display.
class HealthBarTest : public ::testing::Test {
protected:
    HealthBarTest() {
        RegisterPhysicsTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterShooterTypes(w.types);
        w.Load("shooter/yard.json");
        GameObject& stranger = w.Find("/Stranger");
        // Switched off while parts are added, so that the components look for the player and the
        // bar only once everything exists.
        stranger.SetActive(false);
        health = stranger.AddComponent<CharacterHealth>();
        display = stranger.AddComponent<EnemyHealthDisplay>();
        GameObject& barObject = w.world().CreateGameObject("Bar");
        barObject.SetParent(&stranger, false);
        barObject.transform().SetLocalPosition(vec3(0, 2.1f, 0));
        GameObject& fill = w.world().CreateGameObject("Fill");
        fill.SetParent(&barObject, false);
        // The x scale of 0.8 is the width at full health, which the bar shortens as health falls.
        fill.transform().SetLocalScale(vec3(0.8f, 0.1f, 0.02f));
        bar = barObject.AddComponent<HealthBar>();
        bar->fill = &fill;
        stranger.SetActive(true);
        w.Step();
    }
    GameObject& Fill() { return w.Find("/Stranger/Bar/Fill"); }

    TestWorld w;
    CharacterHealth* health = nullptr;
    EnemyHealthDisplay* display = nullptr;
    HealthBar* bar = nullptr;
};

TEST_F(HealthBarTest, BarsAndDisplaysBindToThePlayerAndShowWhileItMatters) {
    EXPECT_EQ(bar->target.get(), &w.Find("/Hero")) << "the bar targets the player";
    EXPECT_EQ(&display->motor->gameObject(), &w.Find("/Hero")) << "the display watches the player's motor";
    EXPECT_EQ(display->bar.get(), bar) << "and its own bar";
    EXPECT_FALSE(bar->shown()) << "nobody aims at it and it was never hit";

    // Takes 25 of 100, so the fill shrinks to 0.8 * 0.75 = 0.6.
    health->OnHit(HitRecord{25, vec3(10, 1, 0), vec3(1, 0, 0), {}});
    w.Step();
    EXPECT_TRUE(bar->shown()) << "hit just now";
    EXPECT_NEAR(Fill().transform().localScale().x, 0.6f, 1e-4f) << "three quarters of its health left";
    // The player is 10 m to the west of the bar, so facing him means looking along -x.
    EXPECT_LT(w.Find("/Stranger/Bar").transform().forward().x, -0.99f) << "turned to face the player";
    // Outlasts the time a hit keeps the bar up; with no aim on the enemy nothing else holds it.
    w.StepSeconds(3.5f);
    EXPECT_FALSE(bar->shown());

    auto* aimer = w.Find("/Hero").GetComponent<CharacterMotor>();
    // East is where the stranger stands, so this aim points at him.
    aimer->SetAim(true, vec3(1, 0, 0));
    w.StepSeconds(0.5f);
    EXPECT_TRUE(bar->shown()) << "the player aims at it";
    aimer->SetAim(true, vec3(0, 0, 1));
    w.StepSeconds(0.5f);
    EXPECT_FALSE(bar->shown()) << "the player aims elsewhere";

    aimer->SetAim(true, vec3(1, 0, 0));
    // Below the 10 m between the two, while the aim is back on the enemy, so distance alone hides
    // the bar.
    bar->showDistance = 5;
    w.StepSeconds(0.5f);
    EXPECT_FALSE(bar->shown()) << "too far from the player";
    // Range and aim would both allow the bar again, which leaves death as the only reason for it
    // to stay hidden.
    bar->showDistance = 30;
    health->Kill();
    w.Step();
    EXPECT_FALSE(bar->shown()) << "the dead show no bar";
    EXPECT_FALSE(Fill().activeSelf());
}

}  // namespace
}  // namespace sr::test
