/*
 * Checks that injected touches reach scene objects through the game's own raycaster. A touch
 * passes through the input system to ObjectUnderPointer, which picks the object whose TapProbe
 * then counts the press.
 */
#include "app/PointerRaycast.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PointerListener.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// Counts the presses that reach its object. The type name and the empty Reflect are what
// registration needs; the probe has no fields to load.
class TapProbe : public Behaviour, public PointerListener {
public:
    static constexpr std::string_view kTypeName = "TapProbe";
    static void Reflect(TypeBuilder<TapProbe>&) {}
    void OnPointerDown(const PointerEvent&) override { ++downs; }
    int downs = 0;
};

// The game's own raycaster: the main camera's ray against the colliders.
class PointerRaycastTest : public ::testing::Test {
protected:
    // The types are registered before the scene loads, since the scene's components are built from
    // them. The fixed screen size gives the pixel positions in the tests their meaning.
    PointerRaycastTest() {
        RegisterPhysicsTypes(world.types);
        RegisterRenderTypes(world.types);
        world.Register<TapProbe>();
        Screen::SetSize(1280, 720);
        world.Load("app/pointer.json");
        world.world().GetSystem<InputSystem>().pointers().SetRaycaster(ObjectUnderPointer);
        world.Step();
    }
    // Press and release are injected in separate frames, so neither can hide the other.
    void Tap(vec2 at) {
        InputSystem& input = world.world().GetSystem<InputSystem>();
        input.InjectTouch(0, at, TouchPhase::Began);
        world.Step();
        input.InjectTouch(0, at, TouchPhase::Ended);
        world.Step(2);
    }
    int Downs(const char* path) { return world.Find(path).GetComponent<TapProbe>()->downs; }
    TestWorld world;
};

TEST_F(PointerRaycastTest, APressReachesTheNearestColliderUnderThePointerWithinTheFarClip) {
    // The centre of the 1280 x 720 screen.
    Tap(vec2(640, 360));
    EXPECT_EQ(Downs("/Crate"), 1) << "the crate stands in front of the far wall";
    EXPECT_EQ(Downs("/Far Crate"), 0);

    Tap(vec2(100, 600));
    EXPECT_EQ(Downs("/Far Crate"), 1) << "beside the crate the ray reaches the far wall";

    Camera::main()->farClipPlane = 30;
    Tap(vec2(100, 600));
    // The counter still holds the hit from the tap before, so staying at 1 means this tap missed.
    EXPECT_EQ(Downs("/Far Crate"), 1) << "beyond the far clip nothing is hit";
    EXPECT_EQ(ObjectUnderPointer(vec2(100, 600)), nullptr);
}

}  // namespace
}  // namespace sr::test
