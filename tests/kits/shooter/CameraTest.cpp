/*
 * Checks the third-person camera: whom it follows, how walls and thin poles shorten its distance,
 * where it starts, and how look lock, zoom and crosshair act on it. The fixture registers the
 * common types; tests then load a scene through Load or by themselves, drive the rig or let
 * scripted input do so, and step the world. Distances are measured from a pivot 1.6 m above the
 * character's feet.
 */
#include "kits/shooter/CharacterMotor.h"
#include "kits/shooter/Crosshair.h"
#include "kits/shooter/LookLock.h"
#include "kits/shooter/ShooterHooks.h"
#include "kits/shooter/ShooterTypes.h"
#include "kits/shooter/ThirdPersonCamera.h"
#include "platform/input/InputTypes.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sr::test {
namespace {

class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        RegisterPhysicsTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterShooterTypes(w.types);
    }
    // Steps twice so that the camera has found its target and taken its place before a test looks
    // at it. The rig is looked up after each load because the pointer belongs to the scene just
    // loaded.
    void Load() {
        w.Load("shooter/yard.json");
        w.Step(2);
        rig = w.Find("/Rig").GetComponent<ThirdPersonCamera>();
    }
    vec3 CameraAt() { return w.Find("/Rig").transform().position(); }

    TestWorld w;
    // Null until Load has run. Tests that load their own scene use a local variable for the rig
    // instead.
    ThirdPersonCamera* rig = nullptr;
};

TEST_F(CameraTest, BindsToThePlayerThroughTheHookOrTheTag) {
    Load();
    ASSERT_NE(rig->target.get(), nullptr);
    EXPECT_EQ(&rig->target->gameObject(), &w.Find("/Hero")) << "without a hook: the object tagged Player";

    int asked = 0;
    // Must be set before the next load, because the camera asks for its target when the scene
    // starts. The count below shows that it asks once and not on every step.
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
    // Two bounds are needed: below 2 m the lens is in front of the wall, and above 1.5 m it has
    // not been pulled in further than the wall demands.
    const float reach = glm::distance(CameraAt(), pivot);
    EXPECT_LT(reach, 2.0f) << "pulled in front of the wall";
    EXPECT_GT(reach, 1.5f) << "but no closer than it must";

    // 30 units of look turn this rig by 90 degrees, so 3 degrees a unit. The camera now hangs off
    // to the side, where the wall no longer shortens its distance.
    rig->Look(vec2(30, 0));  // 90 degrees to the right
    w.Step();
    EXPECT_NEAR(rig->yaw(), 90, 0.01f);
    // Read after a single step, while the camera is still moving outwards: coming in is quick,
    // going back out is gradual.
    const float eased = glm::distance(CameraAt(), pivot);
    EXPECT_GT(eased, reach) << "swung clear of the wall, it starts back out";
    EXPECT_LT(eased, 3.0f) << "gently, not in one jump";
    w.StepSeconds(2);
    EXPECT_NEAR(glm::distance(CameraAt(), pivot), 3.5f, 0.01f) << "and is back at its distance";
    EXPECT_LT(CameraAt().x, -3) << "looking along +x, the camera sits on the -x side";
}

// Static colliders (not the player's, no trigger) the lens overlaps.
std::vector<std::string> Inside(vec3 lens, const GameObject& player) {
    std::vector<std::string> found;
    for (Collider* c : Physics::OverlapSphere(lens, 0.15f, Physics::kAllLayers, QueryTriggers::Ignore)) {
        bool own = false;
        for (const GameObject* o = &c->gameObject(); o; o = o->parent()) own = own || o == &player;
        if (!own && !c->attachedRigidbody()) found.push_back(c->gameObject().name);
    }
    return found;
}

// Walked by scripted keys and mouse past lamp posts and tree trunks set
// right behind the start, beside the lens's path and on it.
TEST_F(CameraTest, NeverEntersALampPostOrTrunkOnAWalkPastThem) {
    // The scene's scripted keys and mouse need the input types, which the fixture does not
    // register.
    RegisterInputTypes(w.types);
    w.Load("shooter/lamp_street.json");
    const GameObject& hero = w.Find("/Hero");
    const GameObject& street = w.Find("/Street");
    const GameObject& rig = w.Find("/Rig");
    float nearest = 10;   // from the lens to the pivot
    int closeCalls = 0;   // frames with a pole or trunk within a metre of the lens
    for (int frame = 0; frame < 13 * 60; ++frame) {
        w.Step();
        const vec3 lens = rig.transform().position();
        const vec3 pivot = hero.transform().position() + vec3(0, 1.6f, 0);
        EXPECT_EQ(Inside(lens, hero), std::vector<std::string>{}) << "frame " << frame;
        nearest = std::min(nearest, glm::distance(lens, pivot));
        // Stops at the first hit, so a frame counts once even with several poles near. The total
        // proves that the walk really tested the camera: on an empty street the overlap check
        // would pass without meaning anything.
        for (Collider* c : Physics::OverlapSphere(lens, 1.0f))
            if (c->gameObject().parent() == &street) {
                ++closeCalls;
                break;
            }
    }
    EXPECT_GT(nearest, 1.5f) << "no pole or trunk pulled the camera into the player's head";
    EXPECT_GT(closeCalls, 30) << "the walk brought poles and trunks right up to the lens";
    EXPECT_GT(hero.transform().position().z, 15) << "the walk went down the street";
}

// The first frame of a scene puts the camera at its full distance behind
// the player, even when the player stands with their back a step from a
// wall (as at a shop's door): the camera swings round to where it fits.
TEST_F(CameraTest, TheFirstFrameOfASceneIsAtFullDistance) {
    RegisterInputTypes(w.types);
    // Shoulder offset and distance are at right angles, so the full length is the root of 0.25 +
    // 12.25, about 3.54 m.
    const float full = glm::length(vec2(0.5f, 3.5f));  // shoulder and distance
    struct Case {
        const char* fixture;
        bool swings;
    };
    // The lamp street comes again after the doorway, so a yaw left over from the swing there would
    // show up as a failure in the last row.
    const Case cases[] = {{"shooter/lamp_street.json", false}, {"shooter/doorway.json", true},
                          {"shooter/lamp_street.json", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        w.Load(c.fixture);
        w.Step();
        const GameObject& hero = w.Find("/Hero");
        const GameObject& rig = w.Find("/Rig");
        const auto* camera = rig.GetComponent<ThirdPersonCamera>();
        const vec3 pivot = hero.transform().position() + vec3(0, 1.6f, 0);
        EXPECT_NEAR(camera->currentDistance(), full, 0.01f);
        EXPECT_NEAR(glm::distance(rig.transform().position(), pivot), full, 0.01f);
        EXPECT_EQ(Inside(rig.transform().position(), hero), std::vector<std::string>{});
        // Compared with exactly zero: where the camera fits straight behind the player, it must
        // not be turned at all.
        EXPECT_EQ(camera->yaw() != 0, c.swings) << camera->yaw();
    }

    // Following again (after driving, say) starts behind the player too.
    auto* camera = w.Find("/Rig").GetComponent<ThirdPersonCamera>();
    GameObject& hero = w.Find("/Hero");
    // The player is moved and turned while the camera is off, so nothing can follow him gradually.
    // One step after it is switched on again, the yaw must already match his -90 degrees and the
    // distance must be full.
    camera->SetEnabled(false);
    hero.transform().SetPosition(vec3(-6, 0, 30));
    hero.transform().SetRotation(EulerToQuat(vec3(0, -90, 0)));
    w.Step(2);
    camera->SetEnabled(true);
    w.Step();
    EXPECT_NEAR(camera->yaw(), -90, 0.01f);
    EXPECT_NEAR(camera->currentDistance(), full, 0.01f);
}

TEST_F(CameraTest, LookLockFreezesTheLookOnlyWhileSetAndEnabled) {
    Load();
    auto* lock = w.Find("/Rig").GetComponent<LookLock>();
    struct Case {
        bool locked;
        bool enabled;
        bool turns;
    };
    // The look is frozen only in the row where the lock is both set and enabled; a disabled lock
    // has no effect even if its flag is still set.
    const Case cases[] = {{false, true, true}, {true, true, false}, {true, false, true}};
    for (const Case& c : cases) {
        lock->locked = c.locked;
        lock->SetEnabled(c.enabled);
        // Read anew for each case, since earlier cases have already turned the rig.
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
    // The crosshair is given its two objects first; this step then lets it show the one and hide
    // the other.
    w.Step();
    EXPECT_TRUE(cross.activeSelf());
    EXPECT_FALSE(scope.activeSelf());

    rig->SetZoom(true, 15);
    // The field of view glides to its new value, so the test waits a second and allows half a
    // degree.
    w.StepSeconds(1);
    EXPECT_NEAR(w.Find("/Rig").GetComponent<Camera>()->fieldOfView, 15, 0.5f);
    EXPECT_FALSE(cross.activeSelf());
    EXPECT_TRUE(scope.activeSelf());

    rig->SetZoom(false);
    w.StepSeconds(1);
    EXPECT_NEAR(w.Find("/Rig").GetComponent<Camera>()->fieldOfView, 60, 0.5f);
    // No step follows: disabling must hide the image immediately, as a disabled component gets no
    // later update to do it in.
    crosshair->SetEnabled(false);
    EXPECT_FALSE(cross.activeSelf()) << "a disabled crosshair shows nothing";
}

}  // namespace
}  // namespace sr::test
