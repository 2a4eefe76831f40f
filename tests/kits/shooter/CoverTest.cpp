/*
 * Checks when a hurt fighter leaves the fight for cover. The fixture loads a scene with a player,
 * his rifle, a gunman and a wall; each test fires one aimed shot and watches the mode the gunman
 * picks. Hidden judges the result by geometry, so the test does not rely on the fighter's own word
 * that it is in cover.
 */
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/FighterAI.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/ShooterTypes.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class CoverTest : public ::testing::Test {
protected:
    CoverTest() {
        RegisterPhysicsTypes(w.types);
        RegisterNavTypes(w.types);
        RegisterShooterTypes(w.types);
        w.Load("shooter/cover.json");
        w.Step();
    }
    // Whether the wall stands between the player's eyes and the gunman's chest.
    bool Hidden() {
        const vec3 eye = w.Find("/Player").transform().position() + vec3(0, 1.5f, 0);
        const vec3 chest = w.Find("/Gunman").transform().position() + vec3(0, 1.2f, 0);
        const vec3 to = chest - eye;
        // The ray ends at the chest, so a wall beyond the gunman does not count. All hits are
        // searched because the bodies of the player or the gunman may lie on the same line and
        // would otherwise be taken for the answer.
        for (const RaycastHit& h : Physics::RaycastAll(eye, glm::normalize(to), glm::length(to), Physics::kAllLayers,
                                                       QueryTriggers::Ignore))
            if (h.collider->gameObject().name == "Wall") return true;
        return false;
    }

    TestWorld w;
};

TEST_F(CoverTest, ABadlyHurtFighterRunsBehindTheWallAwayFromItsAttacker) {
    auto& gunman = *w.Find("/Gunman").GetComponent<FighterAI>();
    auto& health = *w.Find("/Gunman").GetComponent<CharacterHealth>();
    auto& rifle = *w.Find("/Player/Rifle").GetComponent<Gun>();
    ASSERT_FALSE(Hidden()) << "it starts in the open";
    const vec3 muzzle = rifle.transform().position();
    const vec3 chest = w.Find("/Gunman").transform().position() + vec3(0, 1.2f, 0);
    ASSERT_TRUE(rifle.Attack(muzzle, glm::normalize(chest - muzzle)));
    // The shot must hurt enough to pass the fighter's own threshold and yet leave it alive;
    // otherwise the checks below would test something else. Damage is applied within Attack, so no
    // step is needed first.
    ASSERT_LT(health.fraction(), gunman.coverBelow);
    ASSERT_GT(health.health, 0);
    // The decision comes with the fighter's next update, whereas the run behind the wall takes the
    // seconds that follow.
    w.Step();
    EXPECT_EQ(gunman.mode(), FighterMode::Cover);
    w.StepSeconds(4);
    EXPECT_EQ(gunman.mode(), FighterMode::Cover) << "it stays in cover for its cover time";
    EXPECT_TRUE(Hidden()) << "the wall is between it and the player";
    EXPECT_GT(w.Find("/Gunman").transform().position().z, 1.8f) << "on the far side of the wall";
}

TEST_F(CoverTest, AFighterThatIsOnlyScratchedKeepsFighting) {
    auto& gunman = *w.Find("/Gunman").GetComponent<FighterAI>();
    auto& rifle = *w.Find("/Player/Rifle").GetComponent<Gun>();
    // Set before the shot, because the hit is worked out inside Attack. The aim is the same as in
    // the test above, so only the damage differs.
    rifle.damage = 20;
    const vec3 muzzle = rifle.transform().position();
    const vec3 chest = w.Find("/Gunman").transform().position() + vec3(0, 1.2f, 0);
    ASSERT_TRUE(rifle.Attack(muzzle, glm::normalize(chest - muzzle)));
    w.StepSeconds(1);
    EXPECT_NE(gunman.mode(), FighterMode::Cover);
}

}  // namespace
}  // namespace sr::test
