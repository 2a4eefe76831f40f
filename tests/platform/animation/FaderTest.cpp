#include "platform/animation/AnimationTypes.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// The full-screen fader of the game's scenes: the shipped controller fading
// a real interface Image, with nothing animation-specific in the Image.
TEST(FaderTest, FaderBlackCoversAndFaderWhiteUncoversEvenWhileThePauseHoldsGameTime) {
    TestWorld world{SIRENROW_ASSETS};
    RegisterUiTypes(world.types);
    RegisterAnimationTypes(world.types);
    world.Load("animation/fader.json");
    GameObject& fader = world.Find("/Canvas/bgFader");
    auto& animator = *fader.GetComponent<Animator>();
    auto& image = *fader.GetComponent<Image>();

    // A scene opens by uncovering.
    EXPECT_EQ(animator.currentStateName(), "FaderWhite");
    world.StepSeconds(0.5f);
    EXPECT_NEAR(image.opacity(), 0.5f, 0.02f);
    world.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(image.opacity(), 0);

    world.world().time().timeScale = 0;  // a fail panel pauses the game; the fader still runs
    animator.Play("FaderBlack");
    world.StepSeconds(0.25f);
    EXPECT_NEAR(image.opacity(), 0.25f, 0.02f);
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(image.opacity(), 1);
    EXPECT_TRUE(animator.IsInState("FaderBlack"));  // and stays covered
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(image.opacity(), 1);

    animator.Play("FaderWhite");
    world.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(image.opacity(), 0);
}

// The same kind of track fades a 3D object, with nothing animation-specific in the renderer.
TEST(FaderTest, AWreckFadesOutThroughItsMeshRenderer) {
    TestWorld world{SIRENROW_ASSETS};
    RegisterRenderTypes(world.types);
    RegisterAnimationTypes(world.types);
    world.Load("animation/wreck.json");
    auto& renderer = *world.Find("/Wreck").GetComponent<MeshRenderer>();
    world.StepSeconds(0.5f);
    EXPECT_NEAR(renderer.opacity, 0.75f, 0.01f);
    world.StepSeconds(2.0f);
    EXPECT_FLOAT_EQ(renderer.opacity, 0);
}

}  // namespace
}  // namespace sr::test
