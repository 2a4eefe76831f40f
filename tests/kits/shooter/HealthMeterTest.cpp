/*
 * Checks that a HUD meter finds whose health to show and turns it into a fill amount and a colour.
 * The fixture leaves the HUD object inactive, so each test decides what the world looks like when
 * the meter starts. Health is changed directly through hits, and a world step then carries it to
 * the image. One test follows the player down to death and back, the other covers a player who
 * appears late and a target set by hand.
 */
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/HealthMeter.h"
#include "kits/shooter/HitRecord.h"
#include "kits/shooter/ShooterTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// The yard's Hero (tagged Player, full health) and a HUD bar made the way a
// scene makes one: an Image with no fill method and a meter pointing at it.
class HealthMeterTest : public ::testing::Test {
protected:
    HealthMeterTest() {
        RegisterPhysicsTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterUiTypes(w.types);
        RegisterShooterTypes(w.types);
        w.Load("shooter/yard.json");
        health = w.Find("/Hero").GetComponent<CharacterHealth>();
        GameObject& bar = w.world().CreateGameObject("Bar");
        // Stays inactive here; a test activates it through the image's object once the scene is as
        // it needs it.
        bar.SetActive(false);
        image = bar.AddComponent<Image>();
        meter = bar.AddComponent<HealthMeter>();
        meter->fill = image;
    }
    void Hit(float damage) { health->OnHit(HitRecord{damage, vec3(0, 1, 0), vec3(0, 0, 1), {}}); }
    static void ExpectColor(const Color& seen, const Color& expected, const std::string& what) {
        EXPECT_NEAR(seen.r, expected.r, 1e-3f) << what;
        EXPECT_NEAR(seen.g, expected.g, 1e-3f) << what;
        EXPECT_NEAR(seen.b, expected.b, 1e-3f) << what;
    }

    TestWorld w;
    CharacterHealth* health = nullptr;
    Image* image = nullptr;
    HealthMeter* meter = nullptr;
};

// Alpha is fixed at 1 and plays no part in the checks, since ExpectColor compares only red, green
// and blue.
Color Halfway(const Color& a, const Color& b) { return {(a.r + b.r) / 2, (a.g + b.g) / 2, (a.b + b.b) / 2, 1}; }

TEST_F(HealthMeterTest, TheBarFollowsThePlayersHealthFromGreenThroughOrangeToRed) {
    image->gameObject().SetActive(true);
    w.Step();
    ASSERT_EQ(meter->target.get(), &w.Find("/Hero")) << "bound to the player when it started";
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    ExpectColor(image->color, meter->healthyColor, "full health");

    const Color healthy = meter->healthyColor, hurt = meter->hurtColor, critical = meter->criticalColor;
    struct Case {
        float damage;  // of the next hit
        float left;    // share of health after it
        Color tint;
    };
    // Hits add up from row to row: 25, then 15, leave 0.6, and 12.5 more leave 0.475. That is
    // midway between 0.35 (hurt) and 0.6 (healthy), hence an even blend; 0.25 is likewise midway
    // between 0.15 and 0.35. The last hit of 30 exceeds the 5 points left and must end at exactly
    // 0.
    const Case cases[] = {
        {25, 0.75f, healthy},   {15, 0.6f, healthy},  {12.5f, 0.475f, Halfway(hurt, healthy)},
        {12.5f, 0.35f, hurt},   {10, 0.25f, Halfway(critical, hurt)}, {10, 0.15f, critical},
        {10, 0.05f, critical},  {30, 0, critical},
    };
    for (const Case& c : cases) {
        Hit(c.damage);
        w.Step();
        const std::string what = "at " + std::to_string(c.left);
        EXPECT_NEAR(image->fillAmount(), c.left, 1e-4f) << what;
        EXPECT_NEAR(meter->shown(), c.left, 1e-4f) << what;
        ExpectColor(image->color, c.tint, what);
    }
    EXPECT_TRUE(health->dead());

    health->Revive();
    w.Step();
    EXPECT_FLOAT_EQ(image->fillAmount(), 1) << "a revived player is full again";
    ExpectColor(image->color, healthy, "revived");
}

TEST_F(HealthMeterTest, APlayerChosenAfterTheHudStartedIsFoundAndAnAppointedTargetIsKept) {
    GameObject& hero = w.Find("/Hero");
    // With the only player inactive, the meter starts with no one to bind to and has to keep
    // looking on later frames.
    hero.SetActive(false);
    image->gameObject().SetActive(true);
    w.Step();
    EXPECT_EQ(meter->target.get(), nullptr);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0) << "nobody to show";

    hero.SetActive(true);
    Hit(40);
    w.Step();
    EXPECT_EQ(meter->target.get(), &hero);
    EXPECT_NEAR(image->fillAmount(), 0.6f, 1e-4f);

    // A meter given someone else's health shows theirs, not the player's.
    GameObject& stranger = w.Find("/Stranger");
    // The maximum is set while the object is inactive, so health starts from 200. A hit of 50 then
    // leaves 150 / 200 = 0.75, which cannot be mistaken for the player's 0.6.
    stranger.SetActive(false);
    auto* theirs = stranger.AddComponent<CharacterHealth>();
    theirs->maxHealth = 200;
    stranger.SetActive(true);
    meter->target = &stranger;
    theirs->OnHit(HitRecord{50, vec3(10, 1, 0), vec3(1, 0, 0), {}});
    w.Step();
    EXPECT_EQ(meter->target.get(), &stranger);
    EXPECT_NEAR(image->fillAmount(), 0.75f, 1e-4f);
}

}  // namespace
}  // namespace sr::test
