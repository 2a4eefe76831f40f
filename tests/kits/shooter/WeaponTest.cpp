/*
 * The tests load the armoury scene, or build a small guard by hand, and drive guns directly
 * through Attack and Reload, and through PlayerInput for equipping. Results are read from three
 * sides: the gun's own ammunition and reload state, the hit receivers on the targets, and the shot
 * record passed to listeners. Time moves only when the world is stepped, so fire rate and reload
 * checks are spelled out as waits between shots. The fixture registers the physics, shooter and
 * HitLog types before a scene using them is loaded.
 */
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/HitLog.h"
#include "kits/shooter/Inventory.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/ShooterHooks.h"
#include "kits/shooter/ShooterTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class WeaponTest : public ::testing::Test {
protected:
    WeaponTest() {
        RegisterPhysicsTypes(w.types);
        RegisterShooterTypes(w.types);
        w.Register<HitLog>();
    }
    // The one step is enough for the shooter to equip its starting weapon, so a starting weapon
    // hook has to be installed before this call.
    void Load() {
        w.Load("shooter/armoury.json");
        w.Step();
    }
    Gun& GunAt(const char* path) { return *w.Find(path).GetComponent<Gun>(); }
    PlayerInput& Input() { return *w.Find("/Shooter").GetComponent<PlayerInput>(); }
    // Fires `gun` from just in front of the shooter straight at `to`.
    bool FireAt(Gun& gun, vec3 to) {
        // For a target at (0, 1, 10) the difference is (0, 0, 9.4), which normalizes to straight
        // along +z. The result is the gun's own answer: false when it refuses to fire.
        const vec3 from(0, 1, 0.6f);
        return gun.Attack(from, glm::normalize(to - from));
    }
    TestWorld w;
};

TEST_F(WeaponTest, EquipByNumberAcrossTheInventory) {
    Load();
    EXPECT_EQ(Input().currentWeapon(), 2) << "the starting weapon without a hook";
    EXPECT_TRUE(w.Find("/Shooter/Rifle").activeSelf());
    EXPECT_FALSE(w.Find("/Shooter/Pistol").activeSelf());

    struct Case {
        int number;
        int expected;
        const char* shown;  // the one weapon object left active, or nullptr
    };
    // Each row starts from what the row before left in hand. Numbers with no weapon behind them
    // (4, -2, 99) empty the hands and report 0 instead of keeping the old weapon, and {3, 3,
    // "Sniper"} after {4, 0, nullptr} shows that equipping still works from empty hands.
    const Case cases[] = {
        {1, 1, "Pistol"}, {3, 3, "Sniper"}, {0, 0, nullptr},  {2, 2, "Rifle"},
        {4, 0, nullptr},  {3, 3, "Sniper"}, {-2, 0, nullptr}, {99, 0, nullptr},
    };
    for (const Case& c : cases) {
        Input().EquipWeapon(c.number);
        EXPECT_EQ(Input().currentWeapon(), c.expected) << "equip " << c.number;
        for (const char* name : {"Pistol", "Rifle", "Sniper"})
            EXPECT_EQ(w.Find(std::string("/Shooter/") + name).activeSelf(), c.shown && std::string(c.shown) == name)
                << name << " after equip " << c.number;
        // The held pointer and the active objects have to agree: null exactly when no weapon
        // object is shown.
        EXPECT_EQ(Input().held() != nullptr, c.shown != nullptr);
    }
    EXPECT_FLOAT_EQ(GunAt("/Shooter/Sniper").zoomFieldOfView(), 15);
}

TEST_F(WeaponTest, WithoutAnInventoryTheWeaponInHandStaysForAnyPositiveNumber) {
    GameObject& guard = w.world().CreateGameObject("Guard");
    GameObject& pistol = w.world().CreateGameObject("Pistol");
    pistol.SetParent(&guard);
    Gun* gun = pistol.AddComponent<Gun>();
    PlayerInput* input = guard.AddComponent<PlayerInput>();
    // There is no Inventory on the guard, so the weapon is assigned directly, and before the first
    // step, as is a starting number that matches no list.
    input->weapon = gun;
    input->startWeapon = 5;
    w.Step();
    for (int n : {1, 7, 12}) {
        input->EquipWeapon(n);
        EXPECT_EQ(input->held(), gun) << "equip " << n;
        // The number stays 0 although a gun is held, so without an inventory it cannot tell armed
        // from empty hands; held() can.
        EXPECT_EQ(input->currentWeapon(), 0);
    }
    input->EquipWeapon(0);
    EXPECT_EQ(input->held(), nullptr);
    EXPECT_FALSE(pistol.activeSelf());
}

TEST_F(WeaponTest, StartingWeaponHookDecidesWhatTheInputEquips) {
    int asked = 0;
    // The hook's 3 wins over the scene's own starting weapon, 2, and the counter shows that it is
    // asked once.
    w.world().GetSystem<ShooterHooks>().startingWeapon = [&](PlayerInput&) {
        ++asked;
        return 3;
    };
    Load();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Input().currentWeapon(), 3);
}

TEST_F(WeaponTest, AShotReachesTheReceiversOfTheObjectHitAndNoOther) {
    Load();
    Gun& pistol = GunAt("/Shooter/Pistol");
    Input().EquipWeapon(1);
    auto& target = *w.Find("/Target").GetComponent<CharacterHealth>();
    auto& targetLog = *w.Find("/Target").GetComponent<HitLog>();
    auto& bystanderLog = *w.Find("/Bystander").GetComponent<HitLog>();
    auto& hiddenLog = *w.Find("/Hidden").GetComponent<HitLog>();

    Gun::Shot last;
    // Each shot overwrites the record, so `last` describes the latest one. It is a local captured
    // by reference and must outlive every shot fired here.
    pistol.AddShotListener([&](Gun&, const Gun::Shot& s) { last = s; });
    ASSERT_TRUE(FireAt(pistol, vec3(0, 1, 10)));
    ASSERT_EQ(targetLog.hits.size(), 1u);
    const HitRecord& hit = targetLog.hits[0];
    EXPECT_FLOAT_EQ(hit.damage, 25);
    // The aim point is z = 10 but the hit is recorded on the surface, half a unit nearer.
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f) << "the hit lands on the target's near face";
    EXPECT_NEAR(hit.direction.z, 1, 1e-3f);
    EXPECT_EQ(hit.attacker.get(), &w.Find("/Shooter"));
    EXPECT_FLOAT_EQ(target.health, 35) << "health hears the same shot";
    EXPECT_TRUE(bystanderLog.hits.empty());
    EXPECT_TRUE(last.hit);

    // At two shots a second the pistol needs half a second between shots; 0.6 clears that.
    w.StepSeconds(0.6f);
    ASSERT_TRUE(FireAt(pistol, vec3(-4, 1, 10))) << "aimed at a box behind a wall";
    EXPECT_TRUE(hiddenLog.hits.empty()) << "the wall stops the bullet";
    EXPECT_NEAR(last.end.z, 5.75f, 1e-3f);

    // Fired from inside a body or a wall, as a gun pressed into it would be:
    // that is what the bullet meets, though a ray would leave it unseen.
    w.StepSeconds(0.6f);
    // Starts at z = 9.8, already past the near face at 9.5. The log has to grow from one hit to
    // two.
    ASSERT_TRUE(pistol.Attack(vec3(0, 1, 9.8f), vec3(0, 0, 1)));
    EXPECT_EQ(targetLog.hits.size(), 2u);
    // That was the third shot, so the one second reload is running, and 1.1 seconds sees it
    // finished.
    w.StepSeconds(1.1f);  // the magazine of three reloads
    ASSERT_TRUE(pistol.Attack(vec3(-3, 1, 6), glm::normalize(vec3(-1, 0, 4))));
    EXPECT_TRUE(hiddenLog.hits.empty());
    EXPECT_NEAR(last.end.z, 6, 1e-3f) << "stopped where it starts, in the wall";
    // The shot was given a start point inside the wall, yet the muzzle is the gun's own position.
    // The two are separate values in the record.
    EXPECT_EQ(last.muzzle, pistol.transform().position()) << "the tracer still leaves the gun";
}

// A strong character hits harder with the same gun: the damage is the gun's
// times the holder's damage factor.
TEST_F(WeaponTest, TheHoldersDamageFactorScalesWhatTheShotDeals) {
    Load();
    // Set on the shooter, not on the target: 25 damage times 1.5 is 37.5, which takes the target
    // from 60 to 22.5.
    w.Find("/Shooter").GetComponent<CharacterHealth>()->damageFactor = 1.5f;
    Gun& pistol = GunAt("/Shooter/Pistol");
    Input().EquipWeapon(1);
    auto& targetLog = *w.Find("/Target").GetComponent<HitLog>();
    ASSERT_TRUE(FireAt(pistol, vec3(0, 1, 10)));
    ASSERT_EQ(targetLog.hits.size(), 1u);
    EXPECT_FLOAT_EQ(targetLog.hits[0].damage, 37.5f);
    EXPECT_FLOAT_EQ(w.Find("/Target").GetComponent<CharacterHealth>()->health, 22.5f);
}

TEST_F(WeaponTest, FireRateMagazineAndReload) {
    Load();
    Input().EquipWeapon(1);
    Gun& pistol = GunAt("/Shooter/Pistol");  // 2 shots a second, 3 a load, 1 s reload
    auto& log = *w.Find("/Target").GetComponent<HitLog>();
    const vec3 target(0, 1, 10);

    // Shots land at about 0, 0.55 and 1.1 seconds, and the third starts the reload. At 1.65
    // seconds it is still running and the gun refuses; at 2.2 seconds it is over and the magazine
    // holds three again.
    EXPECT_TRUE(FireAt(pistol, target));
    EXPECT_FALSE(FireAt(pistol, target)) << "too soon after the first shot";
    w.StepSeconds(0.55f);
    EXPECT_TRUE(FireAt(pistol, target));
    w.StepSeconds(0.55f);
    EXPECT_TRUE(FireAt(pistol, target));
    EXPECT_EQ(pistol.ammo(), 0);
    EXPECT_TRUE(pistol.reloading()) << "an empty magazine reloads by itself";
    w.StepSeconds(0.55f);
    EXPECT_FALSE(FireAt(pistol, target)) << "still reloading";
    w.StepSeconds(0.55f);
    EXPECT_FALSE(pistol.reloading());
    EXPECT_EQ(pistol.ammo(), 3);
    EXPECT_TRUE(FireAt(pistol, target));
    // Three hits of 25 already pass the target's 60 health, so the fourth reaches a dead target
    // and is still logged.
    EXPECT_EQ(log.hits.size(), 4u) << "the log beside health hears shots on the dead too";
    EXPECT_TRUE(w.Find("/Target").GetComponent<CharacterHealth>()->dead()) << "60 health, 25 a shot";

    Input().EquipWeapon(2);
    Input().EquipWeapon(1);
    // The magazine holds two after the fourth shot. The switch right after this call interrupts
    // the reload, and 1.2 seconds would have been long enough to bring it back to three had it
    // carried on.
    pistol.Reload();
    Input().EquipWeapon(2);
    Input().EquipWeapon(1);
    w.StepSeconds(1.2f);
    EXPECT_EQ(pistol.ammo(), 2) << "a reload cut short by a weapon switch is lost";
}

TEST_F(WeaponTest, SpreadScattersShotsInsideItsCone) {
    Load();
    // The rifle is the starting weapon, so it is already in hand after Load.
    Gun& rifle = GunAt("/Shooter/Rifle");  // 2 degrees
    std::vector<vec3> ends;
    rifle.AddShotListener([&](Gun&, const Gun::Shot& s) { ends.push_back(s.end); });
    rifle.range = 50;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(rifle.Attack(vec3(0, 30, 0), vec3(0, 0, 1)));
        // The wait has to cover the rifle's firing interval, or the next Attack would be refused
        // and the assertion would end the test.
        w.StepSeconds(0.11f);
    }
    bool scattered = false;
    for (vec3 e : ends) {
        // The dot product of two unit vectors is the cosine of the angle between them, so an end
        // point 2 degrees off the aim gives about 0.9994. Normalizing makes the result independent
        // of how far the shot flew.
        const float off = glm::degrees(std::acos(glm::dot(glm::normalize(e - vec3(0, 30, 0)), vec3(0, 0, 1))));
        // The extra 0.01 degree is room for rounding; a single shot more than 0.1 degree off then
        // proves that the gun does not fire dead straight.
        EXPECT_LE(off, 2.01f);
        scattered = scattered || off > 0.1f;
    }
    EXPECT_TRUE(scattered);
}

}  // namespace
}  // namespace sr::test
