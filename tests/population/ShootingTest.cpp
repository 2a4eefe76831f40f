#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/ShooterTypes.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "kits/touch/TouchTypes.h"
#include "kits/vehicle/VehicleTypes.h"
#include "mission/MissionTypes.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/store/Prefs.h"
#include "platform/ui/UiTypes.h"
#include "population/AICharacterControl.h"
#include "population/PopulationTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace sr::test {
namespace {

// The police player's character, as shipped, on an open square with its
// camera; a walker, a police unit and a mission enemy wait switched off for
// the case that wants them. The hero is made hard to kill, so the fighters'
// fire cannot end a case early.
class ShootingTest : public ::testing::Test {
protected:
    ShootingTest() : w(SIRENROW_ASSETS) {
        RegisterPhysicsTypes(w.types);
        RegisterNavTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterUiTypes(w.types);
        RegisterAudioTypes(w.types);
        RegisterAnimationTypes(w.types);
        RegisterTouchTypes(w.types);
        RegisterShooterTypes(w.types);
        RegisterVehicleTypes(w.types);
        RegisterMissionTypes(w.types);
        RegisterPopulationTypes(w.types);
        Prefs::Bind(store.get());
    }
    ~ShootingTest() override { Prefs::Bind(nullptr); }

    // Opens the square with `target` switched on and the pistol in hand.
    GameObject& Open(const std::string& target) {
        w.Load("population/shooting.json");
        w.Step();
        w.Find("/Hero").GetComponent<CharacterHealth>()->health = 1e6f;
        GameObject& t = w.Find("/" + target);
        t.SetActive(true);
        Press("1");
        return t;
    }
    InputSystem& input() { return w.world().GetSystem<InputSystem>(); }
    ThirdPersonCamera& view() { return *w.Find("/Rig").GetComponent<ThirdPersonCamera>(); }
    void Press(const char* key) {
        input().InjectKey(key, true);
        w.Step();
        input().InjectKey(key, false);
        w.Step();
    }
    // Turns the view by look input, a frame at a time, toward `point`.
    void LookToward(vec3 point) {
        ThirdPersonCamera& rig = view();
        const vec3 to = glm::normalize(point - rig.transform().position());
        const float yaw = glm::degrees(std::atan2(to.x, to.z));
        const float pitch = -glm::degrees(std::asin(to.y));
        rig.Look(vec2(std::remainder(yaw - rig.yaw(), 360.0f), rig.pitch() - pitch) / rig.lookSpeed);
    }
    // Keeps the crosshair on a moving point for a moment, then pulls the
    // trigger once, still following it.
    void ShootAt(const std::function<vec3()>& point) {
        for (int frame = 0; frame < 12; ++frame) {
            LookToward(point());
            w.Step();
        }
        LookToward(point());
        input().InjectMouseButton(0, true);
        w.Step();
        input().InjectMouseButton(0, false);
        w.Step();
    }
    // Backs off a step, which turns the character's back to the view.
    void BackOff() {
        input().InjectKey("S", true);
        w.StepSeconds(0.3f);
        input().InjectKey("S", false);
    }
    float FacingAlongView() {
        const vec3 f = w.Find("/Hero").transform().forward();
        return glm::dot(glm::normalize(vec3(f.x, 0, f.z)), view().flatForward());
    }

    std::unique_ptr<Store> store = Store::OpenInMemory();
    TestWorld w;
};

TEST_F(ShootingTest, ShotsHitWalkersPoliceAndGangMembersWhereTheCrosshairRestsOnThemAndMissBesideThem) {
    for (const std::string name : {"Walker", "Police", "Enemy"}) {
        SCOPED_TRACE(name);
        GameObject& target = Open(name);
        Ref<GameObject> alive = &target;
        auto health = [&] {
            if (!alive) return 0.0f;
            if (auto* walker = target.GetComponent<AICharacterControl>()) return walker->health;
            auto* fighter = target.GetComponent<CharacterHealth>();
            return fighter ? fighter->health : 0.0f;
        };
        if (auto* walker = target.GetComponent<AICharacterControl>()) {
            walker->isCreated = true;  // stays a walker, whoever is near
            target.GetComponent<NavMeshAgent>()->SetDestination(vec3(8, 0, 7));
        }
        w.StepSeconds(0.5f);
        const vec3 start = target.transform().position();
        const float full = health();
        ASSERT_GT(full, 0);

        // A body-width beside it, level with the chest: the shot goes past.
        BackOff();
        EXPECT_LT(FacingAlongView(), 0) << "the character has its back to the view";
        ShootAt([&] {
            const vec3 body = target.transform().position() + vec3(0, 1.1f, 0);
            const vec3 across = glm::normalize(glm::cross(vec3(0, 1, 0), body - view().transform().position()));
            return body + across * 0.9f;
        });
        EXPECT_EQ(health(), full);

        // Feet, head, chest: each counts, the walker by now running.
        for (const float height : {0.45f, 1.55f, 1.1f}) {
            SCOPED_TRACE(height);
            BackOff();
            const float before = health();
            ShootAt([&] { return target.transform().position() + vec3(0, height, 0); });
            EXPECT_LT(health(), before);
        }
        EXPECT_GT(glm::distance(target.transform().position(), start), 1) << "it moved while it was shot at";
    }
}

}  // namespace
}  // namespace sr::test
