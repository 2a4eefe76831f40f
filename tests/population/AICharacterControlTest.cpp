/*
 * Hits, startles, kills and runs over one pedestrian in a loaded scene, then reads the outcome
 * from the components on its object, the traffic manager's count and the player's kill total. Hits
 * go straight to the walker through Shoot, while the gunfire test fires a Gun and the car test
 * pushes a Rigidbody. The helpers look the walker up again at each call, because a test may remove
 * the object or its behaviour. Tests that loop over cases reload the scene first, so one case's
 * damage does not carry into the next.
 */
#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/Gun.h"
#include "kits/shooter/ShooterTypes.h"
#include "kits/vehicle/TrafficManager.h"
#include "kits/vehicle/VehicleTypes.h"
#include "mission/MissionTypes.h"
#include "mission/PlayerVehicle.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/Random.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderTypes.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiTypes.h"
#include "population/AICharacterControl.h"
#include "population/PopulationTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// One pedestrian at the centre of a 120 m square of navmesh; the player
// (police side) stands 30 m south, out of gunman range; the traffic manager
// counts 5 pedestrians.
class AICharacterControlTest : public ::testing::Test {
protected:
    // The types are registered and the preferences bound and filled before the scene loads, so
    // whatever reads them during loading or the first step finds them. The body can use the store
    // because members are built before it runs.
    AICharacterControlTest() : w(std::filesystem::path(SIRENROW_FIXTURES) / "population") {
        RegisterPhysicsTypes(w.types);
        RegisterNavTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterUiTypes(w.types);
        RegisterAudioTypes(w.types);
        RegisterAnimationTypes(w.types);
        RegisterShooterTypes(w.types);
        RegisterVehicleTypes(w.types);
        RegisterMissionTypes(w.types);
        RegisterPopulationTypes(w.types);
        Prefs::Bind(store.get());
        Prefs::SetString("Mode", "Police");
        Load();
    }
    // Runs before the members are destroyed, so Prefs has let go of the store's raw pointer by the
    // time the store is freed.
    ~AICharacterControlTest() override { Prefs::Bind(nullptr); }
    // May be called again within a test. Fetch objects and components after it, as the looping
    // tests do, not before.
    void Load() {
        w.Load("population/pedestrians.json");
        w.Step();
    }
    GameObject* Walker() { return w.world().FindByPath("/Walker"); }
    // Null both when the walker is gone and when only its behaviour has been removed. A test that
    // must tell the two apart checks Walker() as well.
    AICharacterControl* Control() { return Walker() ? Walker()->GetComponent<AICharacterControl>() : nullptr; }
    // Delivers the hit directly, with no gun, ray or position: only the damage is set. The walker
    // must still exist, since it is dereferenced unchecked.
    void Shoot(float damage) {
        HitRecord hit;
        hit.damage = damage;
        HitReceiver::Send(*Walker(), hit);
    }
    // The speed set on the agent, which is not how fast the walker is moving at this moment; the
    // tests read the motor's speed() for that.
    float Speed() { return Walker()->GetComponent<NavMeshAgent>()->speed; }
    bool GetHit() { return Walker()->GetComponent<Animator>()->GetBool("GetHit"); }
    int Count(std::string_view name) { return w.CountNamed(name); }
    PlayerVehicle& Controller() { return *PlayerVehicle::Instance(); }

    // Declared before the world, so it is built first and destroyed last.
    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
};

TEST_F(AICharacterControlTest, WandersTheNavmeshCarriedByItsAgentAndTurnedByItsMotor) {
    EXPECT_FALSE(Walker()->GetComponent<NavMeshAgent>()->updateRotation);
    EXPECT_FALSE(Walker()->GetComponent<CharacterMotor>()->drivesPosition);
    w.StepSeconds(8);
    const vec3 at = Walker()->transform().position();
    EXPECT_GT(glm::length(vec3(at.x, 0, at.z)), 3) << "it has walked off";
    EXPECT_NEAR(at.y, 0, 0.3f) << "on the ground";
    EXPECT_GT(Control()->boundsSize, 100) << "the navmesh box, measured once";
    EXPECT_GT(Walker()->GetComponent<CharacterMotor>()->speed(), 0.5f);
}

TEST_F(AICharacterControlTest, AHitMakesItFlinchThenRunThenWalkSlowly) {
    Shoot(30);
    EXPECT_FLOAT_EQ(Control()->health, 70);
    EXPECT_EQ(Speed(), 0);
    EXPECT_TRUE(GetHit());
    EXPECT_TRUE(Control()->ShouldRun);
    EXPECT_TRUE(Walker()->GetComponent<AudioSource>()->isPlaying()) << "the hit sound";
    EXPECT_FALSE(Control()->isCreated) << "30 m from the player: no gunman draw";
    w.StepSeconds(0.3f);
    Shoot(10);
    w.StepSeconds(0.25f);
    EXPECT_EQ(Speed(), AICharacterControl::kFleeSpeed) << "the first hit's reset cuts the second flinch short";
    EXPECT_FALSE(GetHit());
    w.StepSeconds(7.6f);
    EXPECT_TRUE(Control()->ShouldRun) << "8 s after the last hit, not the first";
    w.StepSeconds(0.2f);
    EXPECT_FALSE(Control()->ShouldRun);
    EXPECT_EQ(Speed(), AICharacterControl::kSlowSpeed);
}

TEST_F(AICharacterControlTest, GunfireNearbySendsItRunningAwayFromTheShooterAndGunfireFarOffDoesNot) {
    struct Case {
        float distance;  // from the walker to the shooter, metres
        bool flees;
    };
    for (const Case c : {Case{8, true}, Case{30, false}}) {
        SCOPED_TRACE(c.distance);
        Load();
        w.StepSeconds(1);
        GameObject& gunner = w.world().CreateGameObject("Gunner");
        // Measured from where the walker stands after a second of wandering, so the case's
        // distance is exact when the gunner is placed.
        const vec3 from = Walker()->transform().position() + vec3(c.distance, 0, 0);
        gunner.transform().SetPosition(from);
        auto* gun = gunner.AddComponent<Gun>();
        gun->spread = 0;
        w.Step();
        const float before = glm::distance(Walker()->transform().position(), from);
        // The shot starts 1.5 m above the gunner and goes straight up with no spread, so it cannot
        // touch a walker 8 m to the side. Any reaction comes from the firing itself.
        ASSERT_TRUE(gun->Attack(from + vec3(0, 1.5f, 0), vec3(0, 1, 0))) << "a shot into the air";
        w.StepSeconds(3);
        const float after = glm::distance(Walker()->transform().position(), from);
        auto* motor = Walker()->GetComponent<CharacterMotor>();
        EXPECT_FLOAT_EQ(Control()->health, 100) << "heard, not hit";
        EXPECT_FALSE(GetHit()) << "no flinch";
        EXPECT_EQ(Control()->ShouldRun, c.flees);
        if (c.flees) {
            EXPECT_EQ(Speed(), AICharacterControl::kFleeSpeed);
            EXPECT_GT(motor->speed(), 2.5f) << "running";
            EXPECT_GT(after, before + 6) << "away from the shot";
            // With the 3 s already stepped this makes 8.1 s since the shot, just past the eight
            // seconds a run lasts.
            w.StepSeconds(5.1f);
            EXPECT_FALSE(Control()->ShouldRun) << "the run lasts as long as after a hit";
            EXPECT_EQ(Speed(), AICharacterControl::kSlowSpeed);
        } else {
            EXPECT_EQ(Speed(), 1.5f) << "its own walking speed";
            EXPECT_LT(motor->speed(), 2);
        }
    }
}

TEST_F(AICharacterControlTest, ShotDeadItDropsCashCountsAsAKillAndGoesLater) {
    const vec3 at = Walker()->transform().position();
    // Both hits arrive in the same frame, before a step can remove the behaviour, so the second
    // one really reaches a walker that is already dead. The kill and the cash bag must still come
    // to one each.
    Shoot(100);  // exactly its health
    Shoot(50);   // already dead: ignored
    EXPECT_TRUE(Walker()->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(Walker()->GetComponent<CapsuleCollider>()->isTrigger());
    EXPECT_FALSE(Walker()->GetComponent<CharacterMotor>()->enabled());
    EXPECT_EQ(Walker()->GetComponent<AudioSource>()->clip.name, "synth:death");
    EXPECT_TRUE(Walker()->GetComponent<Animator>()->GetBool("Death"));
    EXPECT_EQ(Controller().totalKilled, 1) << "one kill, however many hits";
    ASSERT_EQ(Count("CashBag"), 1);
    EXPECT_NEAR(glm::distance(w.FindAllNamed("CashBag").front()->transform().position(), at + vec3(1, 2, 0)), 0, 1e-4f);
    // The behaviour and the agent are looked for only after a step, whereas the effects above are
    // expected at once.
    w.Step();
    EXPECT_EQ(Control(), nullptr) << "the behaviour is gone";
    EXPECT_EQ(Walker()->GetComponent<NavMeshAgent>(), nullptr);
    // Brackets the removal of the corpse: still there a little over 9.8 s after the shots, gone a
    // little after 10.1 s.
    w.StepSeconds(9.8f);
    EXPECT_NE(Walker(), nullptr);
    w.StepSeconds(0.3f);
    EXPECT_EQ(Walker(), nullptr);
    EXPECT_EQ(w.Find("/Traffic").GetComponent<TrafficManager>()->pedestrianCount, 4) << "its place can be filled again";
}

// Whether a gunman appears is a random draw, so seeds from 1 to 59 are tried until both outcomes
// have been seen. The last check fails if one of them never came up.
TEST_F(AICharacterControlTest, ShotNearThePlayerItMayTurnGunmanOnce) {
    bool replaced = false, stayed = false;
    for (std::uint32_t seed = 1; seed < 60 && !(replaced && stayed); ++seed) {
        Load();
        // Seeded after the load, so draws made while the scene loads do not shift the sequence the
        // shot will use.
        Random::InitState(seed);
        // Brings the player from 30 m to about 10 m from the walker, near enough for the draw to
        // be made.
        w.Find("/Hero").transform().SetPosition({0, 0, -10});
        // Kept from before the shot and read before the next step, while the component still
        // exists even if a gunman is taking over.
        AICharacterControl* control = Control();
        Shoot(10);
        ASSERT_TRUE(control->isCreated);
        const bool gunman = Count("Gunman") == 1;
        EXPECT_EQ(w.Find("/Traffic").GetComponent<TrafficManager>()->pedestrianCount, gunman ? 4 : 5);
        EXPECT_EQ(Controller().totalKilled, 0) << "a gunman is no kill";
        w.Step();
        if (gunman) {
            replaced = true;
            EXPECT_EQ(Walker(), nullptr) << "the pedestrian makes way";
            EXPECT_EQ(w.Find("/Traffic").GetComponent<TrafficManager>()->pedestrianCount, 4)
                << "counted off once, not again when its object goes";
        } else {
            stayed = true;
            w.StepSeconds(0.6f);
            Shoot(10);
            EXPECT_EQ(Count("Gunman"), 0) << "the draw is made once";
        }
    }
    EXPECT_TRUE(replaced && stayed);
}

TEST_F(AICharacterControlTest, OnlyACarFasterThanTenMetresASecondRunsItOver) {
    for (float speed : {8.0f, 15.0f}) {
        SCOPED_TRACE(speed);
        Load();
        Walker()->GetComponent<NavMeshAgent>()->SetEnabled(false);  // stand still for the car
        GameObject& car = w.world().CreateGameObject("Car");
        car.tag = "Vehicle";
        car.transform().SetPosition(Walker()->transform().position() + vec3(-6, 0.9f, 0));
        auto* body = car.AddComponent<Rigidbody>();
        body->useGravity = false;
        body->mass = 1000;
        car.AddComponent<BoxCollider>();
        w.Step();
        body->SetVelocity({speed, 0, 0});
        // Both cars have time to cover the 6 m gap: at 8 m/s about 9.6 m in 1.2 s, at 15 m/s about
        // 18 m. The slow case therefore tests a touch and not a car that fell short.
        w.StepSeconds(1.2f);
        if (speed > AICharacterControl::kRunOverSpeed) {
            EXPECT_EQ(Walker()->GetComponent<AICharacterControl>(), nullptr);
            EXPECT_FALSE(Walker()->GetComponent<Animator>()->enabled()) << "its animation stops where it is";
            EXPECT_EQ(Count("CashBag"), 0);
            EXPECT_EQ(Controller().totalKilled, 0) << "a run-over is no kill";
        } else {
            EXPECT_NE(Control(), nullptr) << "a slow touch does nothing";
        }
    }
}

}  // namespace
}  // namespace sr::test
