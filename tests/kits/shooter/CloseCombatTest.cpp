/*
 * Exercises the melee and grenade weapons against characters on a flat floor. The fixture builds
 * the ground and an unarmed fighter; each test arms him with one weapon, places its targets, steps
 * the world once and attacks from an explicit origin and direction. Damage is read back as lost
 * health from a start of 100, and the swing and the fuse are driven by simulated time.
 */
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/GrenadeWeapon.h"
#include "kits/shooter/MeleeWeapon.h"
#include "kits/shooter/ShooterTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class CloseCombatTest : public ::testing::Test {
protected:
    CloseCombatTest() {
        RegisterPhysicsTypes(w.types);
        RegisterShooterTypes(w.types);
        GameObject& ground = w.world().CreateGameObject("Ground");
        // The box is 1 m thick, so half a metre down puts its top face at y = 0, the height
        // characters stand on.
        ground.transform().SetLocalPosition(vec3(0, -0.5f, 0));
        ground.AddComponent<BoxCollider>()->SetSize(vec3(80, 1, 80));
        fighter = &Character("Fighter", vec3(0, 0, 0));
    }
    GameObject& Character(const std::string& name, vec3 at) {
        GameObject& o = w.world().CreateGameObject(name);
        o.transform().SetLocalPosition(at);
        auto* box = o.AddComponent<BoxCollider>();
        box->SetSize(vec3(0.6f, 1.8f, 0.6f));
        // Raises the 1.8 m box by half its height, so the object's position is at the feet.
        box->SetCenter(vec3(0, 0.9f, 0));
        o.AddComponent<CharacterHealth>();
        return o;
    }
    float Health(GameObject& o) { return o.GetComponent<CharacterHealth>()->health; }
    // Puts the weapon on a child of the fighter. The swing test relies on this link to show that
    // the wielder's own collider, which surrounds the attack origin, takes no damage.
    template <class W>
    W& Arm() {
        GameObject& hand = w.world().CreateGameObject("Hand");
        hand.SetParent(fighter);
        hand.transform().SetLocalPosition(vec3(0.3f, 1.2f, 0.3f));
        return *hand.AddComponent<W>();
    }

    TestWorld w;
    GameObject* fighter = nullptr;
};

TEST_F(CloseCombatTest, ASwingHitsWhatIsInFrontWithinReachOncePerSwing) {
    auto& bat = Arm<MeleeWeapon>();  // 25 damage, 1.6 m, 100 degrees, 0.6 s
    // About 1.24 m away and 14 degrees off the swing's axis, inside the reach and the 50 degrees
    // to either side. The one behind is just as near in reach, so only its direction spares it;
    // the far one is in line but 4 m off.
    GameObject& front = Character("Front", vec3(0.3f, 0, 1.2f));
    GameObject& behind = Character("Behind", vec3(0, 0, -1.2f));
    GameObject& far = Character("Far", vec3(0, 0, 4));
    w.Step();
    const vec3 origin(0, 1, 0);
    ASSERT_TRUE(bat.Attack(origin, vec3(0, 0, 1)));
    EXPECT_FLOAT_EQ(Health(front), 75);
    EXPECT_FLOAT_EQ(Health(behind), 100);
    EXPECT_FLOAT_EQ(Health(far), 100);
    EXPECT_FLOAT_EQ(Health(*fighter), 100) << "nobody hits himself";
    EXPECT_FALSE(bat.Attack(origin, vec3(0, 0, 1))) << "still swinging";
    // Just longer than the 0.6 s swing, so the next attack is accepted.
    w.StepSeconds(0.65f);
    EXPECT_TRUE(bat.Attack(origin, vec3(0, 0, -1)));
    EXPECT_FLOAT_EQ(Health(behind), 75);
    // Still 75: the first swing took its 25 once, though time passed while it lasted, and the
    // second went the other way.
    EXPECT_FLOAT_EQ(Health(front), 75);
}

TEST_F(CloseCombatTest, ACancelledAimThrowsNothingAndKeepsTheGrenade) {
    auto& grenades = Arm<GrenadeWeapon>();
    w.Step();
    grenades.BeginAim();
    EXPECT_TRUE(grenades.aiming());
    const auto arc = grenades.ArcPoints(vec3(0, 1.5f, 0), glm::normalize(vec3(0, 1, 2)));
    ASSERT_GT(arc.size(), 3u);
    EXPECT_NEAR(arc.back().y, 0.05f, 0.02f) << "the arc ends on the ground";
    EXPECT_GT(arc.back().z, 8) << "a 12 m/s lob at 27 degrees carries about 12 m";
    grenades.CancelAim();
    // Longer than the 2 s fuse, so a grenade thrown by mistake would have burst and shown up in
    // the count by now.
    w.StepSeconds(3);
    EXPECT_FALSE(grenades.aiming());
    EXPECT_EQ(grenades.count, 3);
    EXPECT_EQ(grenades.inFlight(), 0);

    grenades.BeginAim();
    // The aim must not survive a switch off and on, and no grenade may be spent by it.
    grenades.gameObject().SetActive(false);
    grenades.gameObject().SetActive(true);
    EXPECT_FALSE(grenades.aiming()) << "putting the grenades away cancels the aim";
    EXPECT_EQ(grenades.count, 3);
}

TEST_F(CloseCombatTest, AThrownGrenadeLandsAndBurstsHarderNearItsCentre) {
    auto& grenades = Arm<GrenadeWeapon>();  // 90 damage, 4 m, 2 s fuse
    GameObject& near = Character("Near", vec3(0, 0, 12));
    GameObject& edge = Character("Edge", vec3(3, 0, 12));
    GameObject& safe = Character("Safe", vec3(0, 0, 20));
    w.Step();
    const vec3 origin(0, 1.5f, 0);
    const vec3 direction = glm::normalize(vec3(0, 1, 2));
    // The landing point is asked of the weapon first, and the targets are then moved to it: one
    // 0.5 m beyond, the other 3 m to the side, still inside the 4 m blast.
    const vec3 landing = grenades.ArcPoints(origin, direction).back();
    near.transform().SetLocalPosition(vec3(landing.x, 0, landing.z + 0.5f));
    edge.transform().SetLocalPosition(vec3(landing.x + 3, 0, landing.z));
    w.Step();

    std::vector<vec3> bursts;
    grenades.onBurst = [&](GrenadeWeapon&, vec3 at) { bursts.push_back(at); };
    grenades.BeginAim();
    ASSERT_TRUE(grenades.Attack(origin, direction));
    EXPECT_EQ(grenades.count, 2);
    // The two waits end at 1.9 and 2.1 s, on either side of the fuse time.
    w.StepSeconds(1.9f);
    EXPECT_TRUE(bursts.empty()) << "the fuse is still burning";
    w.StepSeconds(0.2f);
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_LT(glm::distance(bursts[0], landing), 1.0f) << "it burst where the arc said it would land";
    // Lower health means more damage, so this is the falloff with distance.
    EXPECT_LT(Health(near), Health(edge));
    EXPECT_LT(Health(edge), 100);
    EXPECT_FLOAT_EQ(Health(safe), 100);
}

}  // namespace
}  // namespace sr::test
