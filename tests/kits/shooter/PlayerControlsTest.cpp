/*
 * The tests load the shooting range scene, inject keys and mouse buttons, step the world, and
 * check what the hero, the camera and the on-screen controls did. The fixture holds a fresh world
 * for each test, and its constructor registers the component types before Load reads the scene
 * that names them. An injected key or button stays down until its release is injected, so a single
 * press is a down, a step and an up. Load already runs two frames, so a hook that must see the
 * first frame is installed before it.
 */
#include "kits/shooter/AmmoDisplay.h"
#include "kits/shooter/AttackButtonController.h"
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/GrenadeWeapon.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/Inventory.h"
#include "kits/shooter/MeleeWeapon.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/ShooterHooks.h"
#include "kits/shooter/ShooterTypes.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "kits/touch/TouchButton.h"
#include "kits/touch/TouchTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class PlayerControlsTest : public ::testing::Test {
protected:
    PlayerControlsTest() {
        RegisterPhysicsTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterTouchTypes(w.types);
        RegisterShooterTypes(w.types);
        RegisterUiTypes(w.types);
    }
    // The number of frames matters: the hook test expects exactly two calls, {1, 1}, by the time
    // this returns.
    void Load() {
        w.Load("shooter/range.json");
        w.Step(2);
    }
    InputSystem& input() { return w.world().GetSystem<InputSystem>(); }
    PlayerInput& player() { return *w.Find("/Hero").GetComponent<PlayerInput>(); }
    vec3 HeroAt() { return w.Find("/Hero").transform().position(); }
    // Reads the object's own active flag by name under /Controls, so the name must match the scene
    // exactly.
    bool Shown(const char* name) { return w.Find(std::string("/Controls/") + name).activeSelf(); }
    std::string Picture() { return w.Find("/Controls/Attack").GetComponent<TouchButton>()->picture; }

    TestWorld w;
};

TEST_F(PlayerControlsTest, WalksWhereTheCameraLooksAndShootsWhatTheCrosshairCovers) {
    Load();
    // W stays held through the whole second of steps, until the release below.
    input().InjectKey("W", true);
    w.StepSeconds(1);
    EXPECT_GT(HeroAt().z, 2) << "W walks along the camera's view";
    input().InjectKey("W", false);
    w.Step();

    // The reference is kept across the steps, so the health read below is the value after the
    // shot.
    auto& target = *w.Find("/Target").GetComponent<CharacterHealth>();
    input().InjectMouseButton(0, true);
    w.Step();
    input().InjectMouseButton(0, false);
    w.Step();
    EXPECT_FLOAT_EQ(target.health, 75) << "one pistol shot along the crosshair";

    w.Find("/Rig").GetComponent<ThirdPersonCamera>()->Look(vec2(30, 0));
    input().InjectKey("W", true);
    // Taken after the view has turned but before any further step, so the difference below counts
    // just the second walk and not the first one.
    const float x = HeroAt().x;
    w.StepSeconds(1);
    EXPECT_GT(HeroAt().x - x, 2) << "with the view turned right, W walks to the right";
}

TEST_F(PlayerControlsTest, NumberKeysEquipAndZoomNeedsAScope) {
    Load();
    auto* camera = w.Find("/Rig").GetComponent<Camera>();
    // Press and release get a frame each, so the Z pressed later with the rifle in hand arrives as
    // a new press and not as one still held.
    input().InjectKey("Z", true);
    w.Step();
    input().InjectKey("Z", false);
    w.Step();
    EXPECT_FALSE(player().zoomed()) << "a pistol has no scope";

    input().InjectKey("2", true);
    w.Step();
    input().InjectKey("2", false);
    EXPECT_EQ(player().currentWeapon(), 2);
    input().InjectKey("Z", true);
    w.Step();
    input().InjectKey("Z", false);
    // Gives the field of view time to arrive: within half a degree of 15 here, and of 60 after the
    // switch back.
    w.StepSeconds(1);
    EXPECT_TRUE(player().zoomed());
    EXPECT_NEAR(camera->fieldOfView, 15, 0.5f);

    input().InjectKey("1", true);
    w.Step();
    input().InjectKey("1", false);
    w.StepSeconds(1);
    EXPECT_FALSE(player().zoomed()) << "switching to an unscoped weapon leaves the scope";
    EXPECT_NEAR(camera->fieldOfView, 60, 0.5f);
}

TEST_F(PlayerControlsTest, AttackControlsFollowTheWeaponWithoutAHook) {
    Load();
    // All three must be shown, hence the conjunction. The check after emptying the hands negates a
    // disjunction instead, so a single button left visible fails it.
    EXPECT_TRUE(Shown("Melee") && Shown("Zoom") && Shown("Reload"));
    EXPECT_EQ(Picture(), "shoot");
    // Weapon 0 is empty hands. The controls follow in the next frame, so a step is needed before
    // reading them.
    player().EquipWeapon(0);
    w.Step();
    EXPECT_FALSE(Shown("Melee") || Shown("Zoom") || Shown("Reload"));
    EXPECT_EQ(Picture(), "melee");
}

TEST_F(PlayerControlsTest, AttackControlsHookIsAppliedEveryFrameWithTheWeaponNumber) {
    std::vector<int> numbers;
    // Installed before Load so that the two frames Load runs are recorded too. The lambda writes
    // to a local by reference, so that vector has to outlive the last step.
    w.world().GetSystem<ShooterHooks>().attackControls = [&](AttackButtonController& c, int n) {
        numbers.push_back(n);
        // Weapon 1 gives (false, false, false) and the bat picture. Weapon 2 gives (true, false,
        // true) and the scope picture, which the checks below see as Melee and Reload shown and
        // Zoom hidden: the middle argument is Zoom.
        c.SetButtons(n == 2, false, n == 2);
        c.SetAttackPicture(n == 2 ? "scope" : "bat");
    };
    Load();
    EXPECT_EQ(numbers, (std::vector<int>{1, 1}));
    EXPECT_EQ(Picture(), "bat");
    EXPECT_FALSE(Shown("Melee"));

    player().EquipWeapon(2);
    w.Step();
    EXPECT_EQ(numbers.back(), 2);
    EXPECT_TRUE(Shown("Melee") && Shown("Reload"));
    EXPECT_FALSE(Shown("Zoom"));
    EXPECT_EQ(Picture(), "scope");

    // Something else changing the controls is put right the next frame.
    w.Find("/Controls/Zoom").SetActive(true);
    w.Step();
    EXPECT_FALSE(Shown("Zoom"));
    // Two calls from Load, one after the equip and one after the tampering make four, so the hook
    // runs once a frame even when the weapon has not changed.
    EXPECT_EQ(numbers.size(), 4u);
}

TEST_F(PlayerControlsTest, TheAmmunitionShownIsTheWeaponInHandsAfterEveryShotAndReload) {
    Load();
    // A bat and grenades join the pistol and the scoped rifle: numbers 3 and 4.
    GameObject& hero = w.Find("/Hero");
    Inventory& inventory = *hero.GetComponent<Inventory>();
    for (const char* name : {"Bat", "Grenades"}) {
        GameObject& o = w.world().CreateGameObject(name);
        o.SetParent(&hero, false);
        // The first letter picks the component: "Bat" becomes a melee weapon, "Grenades" a grenade
        // weapon. Appending keeps the pistol and the rifle at numbers 1 and 2, since weapon
        // numbers start at one.
        if (name[0] == 'B') inventory.weapons.emplace_back(o.AddComponent<MeleeWeapon>());
        else inventory.weapons.emplace_back(o.AddComponent<GrenadeWeapon>());
        // Neither is in the hero's hands yet, so both start inactive, like a weapon that has been
        // put away.
        o.SetActive(false);
    }
    GameObject& ammo = w.Find("/Controls/Ammo/Rounds");
    // An inactive object reads as "hidden" whatever its text says, so a stale count left in it
    // cannot pass for a shown one.
    auto rounds = [&]() -> std::string { return ammo.activeSelf() ? ammo.GetComponent<Text>()->text : "hidden"; };
    EXPECT_EQ(rounds(), "30 / \u221E") << "the pistol's full magazine; guns reload without end";

    // One full key press over two frames, so the display is read a frame after the key went up.
    auto press = [&](const char* key) {
        input().InjectKey(key, true);
        w.Step();
        input().InjectKey(key, false);
        w.Step();
    };
    input().InjectMouseButton(0, true);
    w.Step();
    input().InjectMouseButton(0, false);
    w.Step();
    EXPECT_EQ(rounds(), "29 / \u221E");
    press("R");
    EXPECT_EQ(rounds(), "Reloading");
    w.StepSeconds(1.6f);
    EXPECT_EQ(rounds(), "30 / \u221E") << "full again once the reload is done, before the next shot";

    const Image& icon = *w.Find("/Controls/Ammo/Icon").GetComponent<Image>();
    // The rows run in order and each starts from the weapon before it. The bat hides the count, so
    // the grenade row also proves that it comes back, and the last row returns to the pistol with
    // its magazine still at 30. Grenades show a bare number, with no endless reserve behind it.
    struct Case {
        const char* key;
        std::string shown;
        Sprite icon;
    } cases[] = {{"2", "30 / \u221E", Sprite::ScopedRifle},
                 {"3", "hidden", Sprite::Bat},
                 {"4", "3", Sprite::Grenade},
                 {"1", "30 / \u221E", Sprite::Gun}};
    for (const Case& c : cases) {
        press(c.key);
        EXPECT_EQ(rounds(), c.shown) << "weapon " << c.key;
        EXPECT_EQ(icon.sprite, c.icon) << "the icon is the weapon in hand, " << c.key;
    }
    player().EquipWeapon(0);
    w.Step();
    EXPECT_EQ(rounds(), "hidden") << "empty hands";
}

}  // namespace
}  // namespace sr::test
