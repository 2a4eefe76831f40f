/*
 * Loads the start panel's scene file into a test world and checks it in two ways: its look against
 * fixed values, and its play button by a touch. The touch goes in through InputSystem at the
 * button's place in the layout, so loading, layout, hit test and the button's bound action all
 * have to work together for the panel to hide. Each touch phase needs a world step of its own to
 * take effect.
 */
#include "platform/input/InputSystem.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sr::test {
namespace {

// The interface's first panel over the city corner: it follows the art
// sheet and its button answers a tap.
class StartupPanelTest : public ::testing::Test {
protected:
    StartupPanelTest() : w(SIRENROW_ASSETS) {
        // The render and interface types are registered ahead of the load, because the scene file
        // names its components by type.
        RegisterRenderTypes(w.types);
        RegisterUiTypes(w.types);
        w.world().GetSystem<UiSystem>().SetScreen({1920, 1080}, 160);
        w.scenes().LoadSceneNow((std::filesystem::path(SIRENROW_FIXTURES) / "ui" / "start_panel.json").string());
    }
    TestWorld w;
};

TEST_F(StartupPanelTest, ThePanelFollowsTheArtSheet) {
    const Image& panel = *w.Find("/Canvas/Start Panel").GetComponent<Image>();
    EXPECT_EQ(panel.sprite, Sprite::RoundedRect);
    // The sheet gives colours as bytes, the image as fractions: 0x12 is 18, stored as 18 / 255 =
    // 0.0706. Half a byte step of tolerance takes up the rounding and still tells neighbouring
    // values apart.
    EXPECT_NEAR(panel.color.r * 255, 0x12, 0.5f);
    EXPECT_NEAR(panel.color.g * 255, 0x16, 0.5f);
    EXPECT_NEAR(panel.color.b * 255, 0x1C, 0.5f);
    EXPECT_FLOAT_EQ(panel.color.a, 0.88f);
    EXPECT_FLOAT_EQ(panel.cornerRadius, 24);
    EXPECT_FLOAT_EQ(panel.borderWidth, 2);
    EXPECT_FLOAT_EQ(w.Find("/Canvas/Start Panel/Loading Bar/Fill").GetComponent<Image>()->fillAmount(), 0.5f);
    const Text& title = *w.Find("/Canvas/Start Panel/Title").GetComponent<Text>();
    EXPECT_TRUE(title.bold);
    EXPECT_TRUE(title.outline);
    EXPECT_EQ(title.color, (Color{1, 1, 1, 1}));
    // Every button is a touch target of at least 120 px at the reference size.
    for (Button* b : w.world().FindObjectsOfType<Button>()) {
        Rect r = *RectTransform::ScreenRectOf(b->gameObject());
        EXPECT_GE(r.size().x, 120) << b->gameObject().Path();
        EXPECT_GE(r.size().y, 120) << b->gameObject().Path();
    }
}

TEST_F(StartupPanelTest, TappingPlayHidesThePanel) {
    GameObject& panel = w.Find("/Canvas/Start Panel");
    // Taken while the panel is still shown; the same point serves for the press, the release and
    // the last raycast.
    vec2 play = RectTransform::ScreenRectOf(w.Find("/Canvas/Start Panel/Play Button"))->center();
    InputSystem& input = w.world().GetSystem<InputSystem>();
    input.InjectTouch(0, play, TouchPhase::Began);
    w.Step();
    // Pressing alone must not hide the panel: the click comes when the finger is lifted over the
    // button.
    EXPECT_TRUE(panel.activeSelf());
    input.InjectTouch(0, play, TouchPhase::Ended);
    w.Step();
    EXPECT_FALSE(panel.activeSelf());
    // Nothing is left to press there now.
    EXPECT_EQ(w.world().GetSystem<UiSystem>().Raycast(play), nullptr);
}

}  // namespace
}  // namespace sr::test
