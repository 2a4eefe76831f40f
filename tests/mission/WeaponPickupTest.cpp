/*
 * Checks what happens when a body reaches a weapon pickup, from the player's side and from a
 * stranger's. Each test opens the yard, puts somebody on a pickup, then reads the outcome from
 * three places: the weapon in the player's hands, the grant kept by MissionWeapons, and which
 * scene objects are still active. The yard must be open before Hands() or a lookup by path is
 * used.
 */
#include "kits/shooter/PlayerInput.h"
#include "mission/MechanismsFixture.h"
#include "mission/MissionWeapons.h"
#include "mission/WeaponPickup.h"
#include "platform/physics/CapsuleCollider.h"

namespace sr::test {
namespace {

// The yard's pickups stand in a row at z = -20: the sniper rifle at x = 10
// (it switches "Sniper Next" on and "Sniper Hint" off), the pistol at 20,
// the bat at 30. The player starts the side's first mission with the bat.
class WeaponPickupTest : public MechanismsFixture {
protected:
    PlayerInput& Hands() { return *Player().GetComponent<PlayerInput>(); }
};

TEST_F(WeaponPickupTest, WalkingOntoAPickupHandsOverThatWeaponForTheVisitAndEquipsIt) {
    struct Case {
        const char* pickup;
        float x;
        int weapon;
    };
    for (const Case& c : {Case{"Sniper Pickup", 10, 3}, Case{"Pistol Pickup", 20, 1}, Case{"Bat Pickup", 30, 7}}) {
        SCOPED_TRACE(c.pickup);
        Open();
        // Weapon 0 goes in hand first, so the bat case cannot pass just because the player arrived
        // holding weapon 7.
        Hands().EquipWeapon(0);
        const std::string path = std::string("/Pickups/") + c.pickup;
        EXPECT_EQ(w.Find(path).GetComponent<WeaponPickup>()->weapon, c.weapon);
        // This holds for the bat too: a weapon the player starts with does not count as granted
        // until its pickup is taken.
        EXPECT_FALSE(MissionWeapons::Granted(Player(), c.weapon));
        WalkTo({c.x, 0, -20});
        EXPECT_EQ(Hands().currentWeapon(), c.weapon) << "in hand at once";
        EXPECT_TRUE(MissionWeapons::Granted(Player(), c.weapon)) << "held for the rest of the visit";
        EXPECT_FALSE(Active(path)) << "the pickup is gone";
    }
}

TEST_F(WeaponPickupTest, TheSniperRifleSwitchesTheMissionOnAndItsModelSpinsUntilTaken) {
    Open();
    GameObject& model = w.Find("/Pickups/Sniper Pickup/Model");
    const quat before = model.transform().rotation();
    w.StepSeconds(0.5f);
    // The dot product of two unit quaternions is the cosine of half the angle between them, and
    // its sign carries no meaning, hence the abs. Below 0.99 the half angle exceeds about 8
    // degrees, so the model must have turned more than about 16 degrees in half a second.
    EXPECT_LT(std::abs(glm::dot(model.transform().rotation(), before)), 0.99f) << "the model turns";
    EXPECT_FALSE(Active("/Pickups/Sniper Next"));

    WalkTo({10, 0, -20});
    EXPECT_TRUE(Active("/Pickups/Sniper Next"));
    EXPECT_FALSE(Active("/Pickups/Sniper Hint"));
    EXPECT_TRUE(w.Find("/Chime").activeInHierarchy()) << "the chime is left playing where the pickup stood";
    w.StepSeconds(2);
    EXPECT_EQ(w.CountNamed("Chime"), 2) << "then it goes; the other two pickups keep theirs";
}

TEST_F(WeaponPickupTest, OnlyThePlayerTakesIt) {
    Open();
    GameObject& stranger = w.world().CreateGameObject("Pedestrian");
    stranger.tag = "Pedestrian";
    stranger.AddComponent<CapsuleCollider>();
    // With a collider and the same input component as the player, the stranger shows that neither
    // of these is enough to take a pickup.
    stranger.AddComponent<PlayerInput>();
    w.Step(2);
    stranger.transform().SetPosition({10, 1, -20});
    w.Step(3);
    EXPECT_TRUE(Active("/Pickups/Sniper Pickup"));
    EXPECT_NE(Hands().currentWeapon(), 3);
}

}  // namespace
}  // namespace sr::test
