/*
 * Fires a gun at a wall and follows the flash, tracer and impact mark that each shot leaves. The
 * fixture puts the gun and its effects on one object, so a call to the gun alone must bring the
 * effects about. The tests then count world objects by name as time passes.
 */
#include "kits/shooter/Gun.h"
#include "kits/shooter/ShooterTypes.h"
#include "kits/shooter/WeaponEffects.h"
#include "platform/audio/AudioTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() {
        RegisterPhysicsTypes(w.types);
        RegisterRenderTypes(w.types);
        RegisterAudioTypes(w.types);
        RegisterShooterTypes(w.types);
        GameObject& wall = w.world().CreateGameObject("Wall");
        wall.transform().SetLocalPosition(vec3(0, 1, 10));
        wall.AddComponent<BoxCollider>()->SetSize(vec3(10, 4, 1));
        GameObject& gunObject = w.world().CreateGameObject("Gun");
        // Kept inactive while it is put together, so spread, mark limit and flash object are all
        // set before the components go live.
        gunObject.SetActive(false);
        gun = gunObject.AddComponent<Gun>();
        // Without spread a shot runs exactly along the given direction, which makes its impact
        // point predictable.
        gun->spread = 0;
        gun->fireRate = 100;
        effects = gunObject.AddComponent<WeaponEffects>();
        effects->maxMarks = 3;
        GameObject& flash = w.world().CreateGameObject("Flash");
        flash.SetParent(&gunObject);
        effects->muzzleFlash = &flash;
        gunObject.SetActive(true);
        w.Step();
    }
    int Count(const std::string& name) {
        int n = 0;
        // The comma expression adds one for a matching name and then returns true to go on to the
        // next object.
        w.world().ForEachObject([&](GameObject& o) { return n += o.name == name, true; }, true);
        return n;
    }

    TestWorld w;
    Gun* gun = nullptr;
    WeaponEffects* effects = nullptr;
};

TEST_F(EffectsTest, AShotFlashesDrawsATracerAndMarksWhereItHit) {
    EXPECT_FALSE(w.Find("/Gun/Flash").activeSelf());
    ASSERT_TRUE(gun->Attack(vec3(0, 1, 0), vec3(0, 0, 1)));
    EXPECT_TRUE(w.Find("/Gun/Flash").activeSelf());
    EXPECT_EQ(Count("Tracer"), 1);
    ASSERT_EQ(Count("Impact"), 1);
    // The wall is 1 m thick around z = 10, so its face is at 9.5 and the mark sits 0.015 m in
    // front of it.
    EXPECT_NEAR(w.Find("/Impact").transform().position().z, 9.485f, 0.01f) << "on the wall's face, just off it";
    w.StepSeconds(0.1f);
    EXPECT_FALSE(w.Find("/Gun/Flash").activeSelf());
    EXPECT_EQ(Count("Tracer"), 0);
    EXPECT_EQ(Count("Impact"), 1);

    // Five shots from x = 0 to 2 all meet the wall, which reaches 5 m to each side. With the first
    // mark that would be six, twice the limit of three.
    for (int i = 0; i < 5; ++i) {
        w.StepSeconds(0.02f);
        gun->Attack(vec3(i * 0.5f, 1, 0), vec3(0, 0, 1));
    }
    w.Step();
    EXPECT_EQ(Count("Impact"), 3) << "the oldest marks make way";
    w.StepSeconds(9);
    EXPECT_EQ(Count("Impact"), 0) << "marks fade after their time";
}

TEST_F(EffectsTest, AMissLeavesNoMark) {
    // Fired away from the wall: the tracer needs no hit, the mark does.
    ASSERT_TRUE(gun->Attack(vec3(0, 1, 0), vec3(0, 0, -1)));
    EXPECT_EQ(Count("Tracer"), 1);
    EXPECT_EQ(Count("Impact"), 0);
}

}  // namespace
}  // namespace sr::test
