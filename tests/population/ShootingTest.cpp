#include "SquareFixture.h"
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/PlayerInput.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "platform/nav/NavMeshAgent.h"
#include "population/AICharacterControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace sr::test {
namespace {

// The player shoots with the pistol as shipped, turning the view as look
// input does and pulling the trigger with the mouse.
class ShootingTest : public SquareFixture {
protected:
    ThirdPersonCamera& view() { return *w.Find("/Rig").GetComponent<ThirdPersonCamera>(); }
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
};

TEST_F(ShootingTest, ShotsHitWalkersPoliceAndGangMembersWhereTheCrosshairRestsOnThemAndMissBesideThem) {
    for (const std::string name : {"Walker", "Police", "Enemy"}) {
        SCOPED_TRACE(name);
        Open({name});
        Press("1");  // the pistol
        GameObject& target = w.Find("/" + name);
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
