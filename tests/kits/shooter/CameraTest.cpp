#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/Crosshair.h"
#include "kits/shooter/LookLock.h"
#include "kits/shooter/ShooterHooks.h"
#include "kits/shooter/ShooterTypes.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        RegisterPhysicsTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterShooterTypes(w.types);
    }
    void Load() {
        w.Load("shooter/yard.json");
        w.Step(2);
        rig = w.Find("/Rig").GetComponent<ThirdPersonCamera>();
    }
    vec3 CameraAt() { return w.Find("/Rig").transform().position(); }

    TestWorld w;
    ThirdPersonCamera* rig = nullptr;
};

TEST_F(CameraTest, BindsToThePlayerThroughTheHookOrTheTag) {
    Load();
    ASSERT_NE(rig->target.get(), nullptr);
    EXPECT_EQ(&rig->target->gameObject(), &w.Find("/Hero")) << "without a hook: the object tagged Player";

    int asked = 0;
    w.world().GetSystem<ShooterHooks>().playerBinding = [&]() -> GameObject* {
        ++asked;
        return &w.Find("/Stranger");
    };
    w.Load("shooter/yard.json");
    w.Step(2);
    rig = w.Find("/Rig").GetComponent<ThirdPersonCamera>();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(&rig->target->gameObject(), &w.Find("/Stranger"));
    EXPECT_GT(CameraAt().x, 8) << "the camera went to the bound character";
}

TEST_F(CameraTest, OrbitsBehindAndComesInFrontOfAWall) {
    Load();
    const vec3 pivot(0, 1.6f, 0);
    EXPECT_NEAR(glm::distance(CameraAt(), pivot), 3.5f, 0.01f);
    EXPECT_LT(CameraAt().z, -3) << "behind the character, which faces +z";

    w.Find("/Wall").SetActive(true);  // its near face 2 m behind the character
    w.Step(2);
    const float reach = glm::distance(CameraAt(), pivot);
    EXPECT_LT(reach, 2.0f) << "pulled in front of the wall";
    EXPECT_GT(reach, 1.5f) << "but no closer than it must";

    rig->Look(vec2(30, 0));  // 90 degrees to the right
    w.Step();
    EXPECT_NEAR(rig->yaw(), 90, 0.01f);
    EXPECT_NEAR(glm::distance(CameraAt(), pivot), 3.5f, 0.01f) << "swung clear of the wall";
    EXPECT_LT(CameraAt().x, -3) << "looking along +x, the camera sits on the -x side";
}

TEST_F(CameraTest, LookLockFreezesTheLookOnlyWhileSetAndEnabled) {
    Load();
    auto* lock = w.Find("/Rig").GetComponent<LookLock>();
    struct Case {
        bool locked;
        bool enabled;
        bool turns;
    };
    const Case cases[] = {{false, true, true}, {true, true, false}, {true, false, true}};
    for (const Case& c : cases) {
        lock->locked = c.locked;
        lock->SetEnabled(c.enabled);
        const float before = rig->yaw();
        rig->Look(vec2(5, 2));
        EXPECT_EQ(rig->yaw() != before, c.turns) << "locked " << c.locked << " enabled " << c.enabled;
    }
}

TEST_F(CameraTest, ZoomNarrowsTheViewAndCrosshairGivesWayToTheScope) {
    Load();
    GameObject& cross = w.world().CreateGameObject("Cross");
    GameObject& scope = w.world().CreateGameObject("Scope");
    auto* crosshair = w.Find("/Rig").AddComponent<Crosshair>();
    crosshair->image = &cross;
    crosshair->scope = &scope;
    w.Step();
    EXPECT_TRUE(cross.activeSelf());
    EXPECT_FALSE(scope.activeSelf());

    rig->SetZoom(true, 15);
    w.StepSeconds(1);
    EXPECT_NEAR(w.Find("/Rig").GetComponent<Camera>()->fieldOfView, 15, 0.5f);
    EXPECT_FALSE(cross.activeSelf());
    EXPECT_TRUE(scope.activeSelf());

    rig->SetZoom(false);
    w.StepSeconds(1);
    EXPECT_NEAR(w.Find("/Rig").GetComponent<Camera>()->fieldOfView, 60, 0.5f);
    crosshair->SetEnabled(false);
    EXPECT_FALSE(cross.activeSelf()) << "a disabled crosshair shows nothing";
}

}  // namespace
}  // namespace sr::test
