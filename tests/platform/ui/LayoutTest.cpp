/*
 * Checks where RectTransforms land on the screen, in pixels with y pointing up. The fixture makes
 * a Canvas and sets a 1920 x 1080 screen; Child hangs a rectangle with given anchors, pivot, size
 * and offset below a parent. Tests then change the screen, scale, rotation or pivot and ask for
 * the resulting rectangle straight away, without stepping the world first. Raycasts and the built
 * mesh are compared with the same geometry, so that what is drawn and what is pressed agree.
 */
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// In pixels; wide enough for the expected values below, which are rounded to three decimals.
constexpr float kNear = 0.01f;

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, kNear) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, kNear) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, kNear) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, kNear) << what;
}

struct RectValues {
    vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
};

RectValues Rt(vec2 anchorMin, vec2 anchorMax, vec2 pivot, vec2 sizeDelta, vec2 anchoredPosition) {
    return {anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition};
}

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest() {
        RegisterUiTypes(w.types);
        canvasObject = &w.world().CreateGameObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
        // At this size one canvas unit is one pixel, so tests that keep it can state their
        // rectangles without scaling.
        w.world().GetSystem<UiSystem>().SetScreenSize({1920, 1080});
    }
    GameObject& Child(GameObject& parent, const RectValues& v) {
        GameObject& o = w.world().CreateGameObject("Item");
        o.SetParent(&parent, false);
        auto* rt = o.AddComponent<RectTransform>();
        rt->anchorMin = v.anchorMin;
        rt->anchorMax = v.anchorMax;
        rt->pivot = v.pivot;
        rt->sizeDelta = v.sizeDelta;
        rt->anchoredPosition = v.anchoredPosition;
        return o;
    }
    TestWorld w;
    GameObject* canvasObject;
    Canvas* canvas;
};

TEST_F(LayoutTest, AnchoredRectanglesOnScreensOfDifferentSizes) {
    // With both anchors at one point, sizeDelta is the size itself. Here the pivot lands at (960 +
    // 100, 540 - 50) = (1060, 490), and half of 400 x 200 to either side gives (860, 390) to
    // (1260, 590).
    const RectValues centred = Rt({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {100, -50});
    // With the anchors apart, sizeDelta is added to the span between them: 1920 - 40 = 1880 wide,
    // centred, which leaves a margin of 20 on each side.
    const RectValues inset = Rt({0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0});
    // The pivot is the rectangle's own top-right corner, so its right edge is at 1920 - 24 = 1896
    // and its left edge 300 further in, at 1596.
    const RectValues topRight = Rt({1, 1}, {1, 1}, {1, 1}, {300, 120}, {-24, -24});
    const RectValues bottomBar = Rt({0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 0});
    struct Case {
        const char* name;
        RectValues rect;
        vec2 screen;
        float match;
        Rect expected;  // screen pixels
    } cases[] = {
        {"centred at the reference size", centred, {1920, 1080}, 1, {{860, 390}, {1260, 590}}},
        {"centred at 720p shrinks by 2/3", centred, {1280, 720}, 1, {{573.333f, 260}, {840, 393.333f}}},
        {"inset at the reference size", inset, {1920, 1080}, 1, {{20, 20}, {1900, 1060}}},
        {"inset at 720p", inset, {1280, 720}, 1, {{13.333f, 13.333f}, {1266.667f, 706.667f}}},
        {"inset on a wide phone keeps the unit", inset, {2400, 1080}, 1, {{20, 20}, {2380, 1060}}},
        {"top-right corner at the reference size", topRight, {1920, 1080}, 1, {{1596, 936}, {1896, 1056}}},
        {"top-right corner follows a wide screen's edge", topRight, {2400, 1080}, 1, {{2076, 936}, {2376, 1056}}},
        {"top-right corner at 720p", topRight, {1280, 720}, 1, {{1064, 624}, {1264, 704}}},
        {"bottom bar spans a wide screen", bottomBar, {2400, 1080}, 1, {{0, 0}, {2400, 100}}},
        {"matching width on a narrow screen", centred, {960, 1080}, 0, {{430, 465}, {630, 565}}},
        {"half way between width and height", centred, {960, 1080}, 0.5f, {{409.289f, 433.934f}, {692.132f, 575.355f}}},
    };
    // A match of 1 scales by height / 1080 and 0 by width / 1920. Between them the two ratios
    // blend geometrically: at 960 x 1080 and 0.5 the scale is sqrt(0.5 * 1) = 0.7071, so 400 units
    // become 282.84 pixels, not the 300 of a plain average.
    for (const Case& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        w.world().GetSystem<UiSystem>().SetScreenSize(c.screen);
        GameObject& item = Child(*canvasObject, c.rect);
        std::optional<Rect> r = RectTransform::ScreenRectOf(item);
        // Stops here when there is no rectangle, since the next line dereferences the optional.
        ASSERT_TRUE(r) << c.name;
        ExpectRect(*r, c.expected, c.name);
        w.world().Destroy(&item);
        w.Step();
    }
}

TEST_F(LayoutTest, HeightScaleSquashesTheObjectAndItsChildrenAboutItsPivot) {
    GameObject& panel = Child(*canvasObject, Rt({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 500}, {0, 0}));
    GameObject& strip = Child(panel, Rt({0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 0}));
    ExpectRect(*RectTransform::ScreenRectOf(strip), {{560, 290}, {1360, 340}}, "unscaled strip");

    panel.transform().SetLocalScale({1, 0.5f, 1});
    // The panel covers y 290 to 790 unscaled. Halved about its centre at 540 it keeps 125 pixels
    // to either side, 415 to 665, and the 50-pixel strip at its bottom shrinks to 25.
    ExpectRect(*RectTransform::ScreenRectOf(panel), {{560, 415}, {1360, 665}}, "half-height panel");
    ExpectRect(*RectTransform::ScreenRectOf(strip), {{560, 415}, {1360, 440}}, "its strip");

    // Pivoted at its top edge, the panel hangs from the anchor and shrinks up towards it.
    panel.GetComponent<RectTransform>()->pivot = {0.5f, 1};
    // The pivot still sits at 540, and the scaled height of 250 now lies wholly below it, which
    // gives 290 to 540.
    ExpectRect(*RectTransform::ScreenRectOf(panel), {{560, 290}, {1360, 540}}, "top-pivoted panel");
}

TEST_F(LayoutTest, ARotationTurnsTheObjectAndItsChildrenAboutItsPivotAsDrawnAndAsPressed) {
    // A 200 x 40 bar centred on the screen, and a 20 x 20 knob at its right end.
    GameObject& bar = Child(*canvasObject, Rt({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 40}, {0, 0}));
    GameObject& knob = Child(bar, Rt({1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {20, 20}, {0, 0}));
    // The knob gets an Image and the bar doesn't, so the knob alone can be hit by the raycasts and
    // appears in the mesh.
    knob.AddComponent<Image>();
    UiSystem& ui = w.world().GetSystem<UiSystem>();
    EXPECT_EQ(ui.Raycast({1060, 540}), &knob);

    // A positive z angle turns counter-clockwise: the knob's centre, 100 to the right of the pivot
    // at (960, 540), moves to 100 above it, (960, 640).
    bar.transform().SetLocalRotation(EulerToQuat({0, 0, 90}));
    ExpectRect(*RectTransform::ScreenRectOf(bar), {{940, 440}, {980, 640}}, "the bar stands up");
    ExpectRect(*RectTransform::ScreenRectOf(knob), {{950, 630}, {970, 650}}, "its right end is now on top");
    EXPECT_EQ(ui.Raycast({960, 640}), &knob);
    // The knob's former place must be empty now, so presses follow the rotation as well.
    EXPECT_EQ(ui.Raycast({1060, 540}), nullptr);

    knob.transform().SetLocalRotation(EulerToQuat({0, 0, -45}));
    UiMesh mesh;
    ui.BuildMesh(mesh);
    ASSERT_EQ(mesh.quadCount(), 1u);
    // Turned by 90 - 45 degrees in all: the corners of the knob's square lie
    // straight above, below and beside its centre.
    vec2 corner = mesh.vertices()[0].position - vec2(960, 640);
    // One coordinate of the corner must be near zero, whichever corner comes first; its distance
    // from the centre is half the square's diagonal, 10 * sqrt(2).
    EXPECT_NEAR(std::min(std::abs(corner.x), std::abs(corner.y)), 0, 1e-3f);
    EXPECT_NEAR(glm::length(corner), std::sqrt(2.0f) * 10, 1e-3f);
    EXPECT_EQ(mesh.vertices()[0].local, vec2(-10, -10)) << "the shape keeps its own frame";
}

TEST_F(LayoutTest, AScreenPointConvertedToCanvasUnitsPlacesAMarkerOnIt) {
    for (vec2 screen : {vec2(1920, 1080), vec2(1280, 720), vec2(2400, 1080)}) {
        w.world().GetSystem<UiSystem>().SetScreenSize(screen);
        // Anchored to the bottom-left corner with a central pivot, the marker has its centre at
        // anchoredPosition, measured from the canvas origin.
        GameObject& marker = Child(*canvasObject, Rt({0, 0}, {0, 0}, {0.5f, 0.5f}, {64, 64}, {0, 0}));
        vec2 target{screen.x * 0.8f, screen.y * 0.25f};
        // At 1280 x 720 the target is (1024, 180) and the scale 2/3, so the conversion has to give
        // (1536, 270) for the layout to bring it back to the same pixel.
        marker.GetComponent<RectTransform>()->anchoredPosition = canvas->ScreenToCanvas(target);
        vec2 centre = RectTransform::ScreenRectOf(marker)->center();
        EXPECT_NEAR(centre.x, target.x, 0.01f) << screen.x;
        EXPECT_NEAR(centre.y, target.y, 0.01f) << screen.x;
        w.world().Destroy(&marker);
        w.Step();
    }
}

TEST_F(LayoutTest, ObjectsOutsideACanvasHaveNoLayoutAndPlainChildrenFillTheirParent) {
    GameObject& loose = w.world().CreateGameObject("Loose");
    loose.AddComponent<RectTransform>();
    // A RectTransform alone isn't enough: without a Canvas above it there is nothing to measure
    // against, and the result is empty.
    EXPECT_FALSE(RectTransform::ScreenRectOf(loose));

    GameObject& panel = Child(*canvasObject, Rt({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 500}, {0, 0}));
    GameObject& group = w.world().CreateGameObject("Group");
    group.SetParent(&panel, false);
    // The group takes over the panel's rectangle unchanged: 800 x 500 about (960, 540).
    ExpectRect(*RectTransform::ScreenRectOf(group), {{560, 290}, {1360, 790}}, "group without a RectTransform");
}

}  // namespace
}  // namespace sr::test
