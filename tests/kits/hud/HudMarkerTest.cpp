/*
 * Builds a small world in code, with a camera, a canvas, a player and one marked target, and
 * checks where the marker is drawn. A target in view is followed at its projected point, while one
 * out of view is held at a screen edge and gets an arrow. HudScene hands its marker a ready-made
 * element; OwnMarkerScene takes that away, so the navigation must make one from a template.
 * Markers are updated as the world steps, so a test changes something, steps, and then reads the
 * result.
 */
#include "kits/hud/HudMarker.h"
#include "kits/hud/HudMarkerWidget.h"
#include "kits/hud/HudNavigation.h"
#include "kits/hud/HudTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace sr::test {
namespace {

constexpr float kWidth = 1280;
constexpr float kHeight = 720;
// In pixels: a clamped marker stays between 40 and 1240 across and between 40 and 680 up.
constexpr float kMargin = 40;

// A camera at eye height looking along +z, a canvas, and one marked target.
struct HudScene {
    TestWorld w;
    // These point into objects the world owns, so each is good only while its object lives and
    // nothing is freed here.
    HudNavigation* nav = nullptr;
    HudMarker* marker = nullptr;
    GameObject* target = nullptr;
    GameObject* arrow = nullptr;
    Text* label = nullptr;
    GameObject* player = nullptr;

    explicit HudScene(vec3 targetAt) {
        RegisterRenderTypes(w.types);
        RegisterUiTypes(w.types);
        RegisterHudTypes(w.types);
        // Static state, so each scene sets the size itself and does not depend on what an earlier
        // test left.
        Screen::SetSize(static_cast<int>(kWidth), static_cast<int>(kHeight));
        GameObject& rig = w.world().CreateGameObject("CameraRig");
        rig.tag = "MainCamera";
        // A target at y = 1.6 is level with the camera and so lies halfway up the screen, at 360.
        // Several cases below rely on that.
        rig.transform().SetLocalPosition(vec3(0, 1.6f, 0));
        rig.AddComponent<Camera>();
        nav = rig.AddComponent<HudNavigation>();
        nav->edgeMargin = kMargin;
        player = &w.world().CreateGameObject("Player");
        // Five ahead of the camera, so the distance text shows where it measures from: a target at
        // z = 25 is 20 from the player but 25 from the camera.
        player->transform().SetLocalPosition(vec3(0, 0, 5));
        nav->SetPlayer(player);

        GameObject& canvasObject = w.world().CreateGameObject("Canvas");
        canvasObject.AddComponent<RectTransform>();
        canvasObject.AddComponent<Canvas>();
        GameObject& element = w.world().CreateGameObject("Marker");
        element.SetParent(&canvasObject, false);
        auto* rect = element.AddComponent<RectTransform>();
        arrow = &w.world().CreateGameObject("Arrow");
        arrow->SetParent(&element, false);
        arrow->AddComponent<RectTransform>();
        GameObject& text = w.world().CreateGameObject("Distance");
        text.SetParent(&element, false);
        text.AddComponent<RectTransform>();
        label = text.AddComponent<Text>();

        target = &w.world().CreateGameObject("Target");
        target->transform().SetLocalPosition(targetAt);
        marker = target->AddComponent<HudMarker>();
        marker->marker = rect;
        marker->arrow = arrow;
        marker->distanceText = label;
        // Without an offset the marker belongs exactly on the target's projected point, which the
        // tests compute for themselves.
        marker->offset = vec3(0);
        // The marker has been placed by the time the constructor returns, so a test can read it at
        // once.
        w.Step(2);
    }
};

struct MarkerCase {
    const char* name;
    vec3 target;
    bool clamped;
    // Which edge a clamped marker sits on: 'l', 'r', 'b', 't'; '-' on screen.
    char edge;
};

class HudMarkerCases : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(HudMarkerCases, FollowsItsTargetAndClampsToTheScreenEdge) {
    const MarkerCase& c = GetParam();
    HudScene s(c.target);
    // In screen pixels with y upwards, before the conversion to canvas units checked at the end.
    vec2 p = s.marker->screenPoint();
    EXPECT_EQ(s.marker->clamped(), c.clamped) << c.name;
    EXPECT_EQ(s.arrow->activeSelf(), c.clamped) << "the arrow shows only at the edge";
    EXPECT_GE(p.x, kMargin - 0.5f);
    EXPECT_LE(p.x, kWidth - kMargin + 0.5f);
    EXPECT_GE(p.y, kMargin - 0.5f);
    EXPECT_LE(p.y, kHeight - kMargin + 0.5f);
    // A clamped case pins only the coordinate of its own edge; the other one is held just by the
    // bounds above. A target in view must sit on its projection in both.
    switch (c.edge) {
        case 'l': EXPECT_NEAR(p.x, kMargin, 0.5f); break;
        case 'r': EXPECT_NEAR(p.x, kWidth - kMargin, 0.5f); break;
        case 'b': EXPECT_NEAR(p.y, kMargin, 0.5f); break;
        case 't': EXPECT_NEAR(p.y, kHeight - kMargin, 0.5f); break;
        default: {
            vec3 projected = Camera::main()->WorldToScreenPoint(c.target);
            EXPECT_NEAR(p.x, projected.x, 0.5f);
            EXPECT_NEAR(p.y, projected.y, 0.5f);
        }
    }
    Canvas* canvas = s.w.Find("/Canvas").GetComponent<Canvas>();
    // The element is placed in canvas units, not pixels. Comparing it with the converted point
    // proves that the element itself was moved and not only that screenPoint was worked out.
    vec2 wanted = canvas->ScreenToCanvas(p);
    EXPECT_NEAR(s.marker->marker->anchoredPosition.x, wanted.x, 1e-3f);
    EXPECT_NEAR(s.marker->marker->anchoredPosition.y, wanted.y, 1e-3f);
}

// The cases behind the camera matter most, because a point there projects mirrored: (-15, 1.6, -2)
// must still end on the left. With x = 0 neither side is nearer and the marker goes right. The
// last target is 30 below and only 3 to the left, yet it goes to the side edge and not to the
// bottom.
INSTANTIATE_TEST_SUITE_P(Targets, HudMarkerCases,
                         ::testing::Values(MarkerCase{"ahead", vec3(3, 1, 30), false, '-'},
                                           MarkerCase{"far right", vec3(200, 1.6f, 20), true, 'r'},
                                           MarkerCase{"far left", vec3(-200, 1.6f, 20), true, 'l'},
                                           MarkerCase{"dead behind", vec3(0, 3, -20), true, 'r'},
                                           MarkerCase{"behind, to the left", vec3(-15, 1.6f, -2), true, 'l'},
                                           MarkerCase{"behind, to the right", vec3(12, 1.6f, -15), true, 'r'},
                                           MarkerCase{"behind, low on the left", vec3(-3, -30, -20), true, 'l'}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// A marker template as a game writes one: a dot, an edge arrow whose head
// sits above the centre pointing up, and a distance text.
constexpr const char* kMarkerTemplate = R"({"name": "Marker", "objects": [{
  "name": "Made Marker",
  "components": [{"type": "RectTransform", "sizeDelta": [60, 60]},
                 {"type": "Image", "sprite": "Circle"},
                 {"type": "HudMarkerWidget", "arrow": "#arrow", "distanceText": "#distance:Text"}],
  "children": [
    {"id": "arrow", "name": "Arrow", "active": false, "components": [{"type": "RectTransform", "sizeDelta": [60, 60]}],
     "children": [{"name": "Head", "rotation": [0, 0, 90],
                   "components": [{"type": "RectTransform", "anchoredPosition": [0, 50], "sizeDelta": [30, 30]},
                                  {"type": "Image", "sprite": "Arrow"}]}]},
    {"id": "distance", "name": "Distance", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})";

// A HudScene whose marker has no element: the navigation makes it one
// under /Canvas/Markers.
struct OwnMarkerScene : HudScene {
    // The base constructor has already built and stepped a marker with an element, so this one
    // first undoes that and then steps again to have the navigation make its own.
    explicit OwnMarkerScene(vec3 targetAt, const char* templateText = kMarkerTemplate) : HudScene(targetAt) {
        // The base's arrow and label belong to this element, so tests of this scene must not use
        // those two pointers and look objects up by path or through the marker.
        w.world().Destroy(&marker->marker->gameObject());
        GameObject& markers = w.world().CreateGameObject("Markers");
        markers.SetParent(&w.Find("/Canvas"), false);
        nav->markerParent = &markers;
        nav->markerTemplate = Template::ParseText(templateText, "marker.json", "templates/ui/marker.json");
        // All three references are cleared together, since the arrow and text were parts of the
        // element just destroyed. The test below expects the text to be filled in again from the
        // template.
        marker->marker = nullptr;
        marker->arrow = nullptr;
        marker->distanceText = nullptr;
        w.Step();
    }
};

TEST(HudMarker, AMarkerWithoutAnElementMakesItsOwnFromTheTemplateAndTakesItAwayWithIt) {
    OwnMarkerScene s(vec3(0, 0, 25));
    GameObject* made = s.marker->ownMarker();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Path(), "/Canvas/Markers/Made Marker");
    // The marker must drive the element it made, so its reference has to be that object's own
    // RectTransform.
    EXPECT_EQ(s.marker->marker.get(), made->GetComponent<RectTransform>());
    ASSERT_TRUE(s.marker->distanceText);
    EXPECT_EQ(s.marker->distanceText->gameObject().Path(), "/Canvas/Markers/Made Marker/Distance");
    EXPECT_EQ(s.marker->distanceText->text, "20 m");
    EXPECT_FALSE(s.marker->clamped());
    EXPECT_EQ(s.w.CountNamed("Made Marker"), 1) << "one marker, however many frames";

    // Hidden, not destroyed: the same pointer is read again after the target comes back, and it
    // must be the same element that shows.
    s.target->SetActive(false);
    s.w.Step();
    EXPECT_FALSE(made->activeSelf()) << "an inactive target hides its marker";
    s.target->SetActive(true);
    s.w.Step();
    EXPECT_TRUE(made->activeSelf());

    // The element hangs under Markers and not under the target, so destroying the target does not
    // take it along by itself; the marker has to remove it.
    s.w.world().Destroy(s.target);
    s.w.Step(2);
    EXPECT_EQ(s.w.CountNamed("Made Marker"), 0) << "the marker goes with its target";
}

TEST(HudMarker, TheEdgeArrowOfAClampedMarkerPointsAtTheTargetAsDrawn) {
    struct Case {
        vec3 target;
        // Unit vectors with y upwards. The third target is behind and to the left, level with the
        // camera, so its arrow points straight left like that of the one far left in front.
        vec2 towards;  // where the arrow's head lies from the marker's centre on the screen
    } cases[] = {{vec3(200, 1.6f, 20), {1, 0}}, {vec3(-200, 1.6f, 20), {-1, 0}}, {vec3(-4, 1.6f, -20), {-1, 0}}};
    for (const Case& c : cases) {
        OwnMarkerScene s(c.target);
        ASSERT_TRUE(s.marker->clamped());
        GameObject& arrow = s.w.Find("/Canvas/Markers/Made Marker/Arrow");
        ASSERT_TRUE(arrow.activeSelf());
        // The direction is measured between drawn rectangles, so it takes in the template's layout
        // as well as the arrow's rotation. Unturned, the head lies straight above the centre, at
        // (0, 1), so a target on the right needs a quarter turn clockwise to give (1, 0).
        vec2 centre = RectTransform::ScreenRectOf(*s.marker->ownMarker())->center();
        vec2 head = RectTransform::ScreenRectOf(arrow.child(0))->center();
        vec2 direction = glm::normalize(head - centre);
        // For unit vectors the dot product is the cosine of the angle between them, so 0.99 allows
        // about 8 degrees.
        EXPECT_GT(glm::dot(direction, c.towards), 0.99f) << c.target.x << " " << c.target.z << ": " << direction.x
                                                         << ", " << direction.y;
    }
}

TEST(HudMarker, AMissingOrBrokenTemplateIsNamedOnceAndNothingIsMade) {
    {
        OwnMarkerScene s(vec3(0, 0, 25));
        // Removed after the scene's own marker has been made, so Pickup is the one that is left
        // without an element.
        s.nav->markerTemplate = nullptr;
        GameObject& other = s.w.world().CreateGameObject("Pickup");
        other.AddComponent<HudMarker>();
        s.w.Step(3);
        EXPECT_TRUE(s.w.log.Contains("HudMarker on '/Pickup': no marker, and no HudNavigation.markerTemplate"));
        std::size_t said = 0;
        // The comparison adds 0 or 1 for each line, so a message repeated in each of the three
        // steps would count 3.
        for (const std::string& line : s.w.log.Lines()) said += line.find("'/Pickup'") != std::string::npos;
        EXPECT_EQ(said, 1u) << "said once, not every frame";
    }
    {
        // This text parses, but its root object has only an Image, so the fault is found when the
        // marker is made and not when the template is read.
        OwnMarkerScene s(vec3(0, 0, 25), R"({"name": "Bad", "objects": [{"name": "Loose", "components": [{"type": "Image"}]}]})");
        EXPECT_EQ(s.marker->ownMarker(), nullptr);
        EXPECT_TRUE(s.w.log.Contains("the marker template 'templates/ui/marker.json' has no RectTransform on its root object 'Loose'"));
        s.w.Step();
        // Counted a step later, so neither the first try nor one made in this step may leave an
        // object behind.
        EXPECT_EQ(s.w.CountNamed("Loose"), 0) << "the half-made marker is removed";
    }
}

TEST(HudMarker, InsetsKeepMarkersClearOfTheHudsStripsAtTheCanvasScale) {
    struct Case {
        const char* name;
        vec3 target;
        bool clamped;
        vec2 at;  // on the 1280 x 720 screen; -1: wherever the target projects
    } cases[] = {
        {"ahead", {3, 1, 30}, false, {-1, -1}},
        {"far right", {200, 1.6f, 20}, true, {980, 360}},
        {"far left", {-200, 1.6f, 20}, true, {200, 360}},
        {"behind", {0, 1.6f, -20}, true, {980, 360}},
        {"on screen, over the left strip: still over its target", {-17.3f, 1.6f, 20}, false, {-1, -1}},
    };
    // The insets become 200 and 300 pixels at the sides, so clamped markers stop at x = 200 and at
    // 1280 - 300 = 980. The left limit is 200 and not 240, so the inset is not added to the 40
    // pixel margin. A level target stays at y = 360, halfway up the whole screen, and not at 370,
    // the middle of the area from 100 to 640 that the insets leave.
    for (const Case& c : cases) {
        HudScene s(c.target);
        // Canvas units: at 720 pixels high one unit is 2/3 of a pixel, so
        // these keep 200 pixels left, 100 below, 300 right and 80 above.
        s.nav->edgeInsetMin = {300, 150};
        s.nav->edgeInsetMax = {450, 120};
        // The constructor placed the marker without insets, so another step is needed for them to
        // count.
        s.w.Step();
        // The insets limit only where a clamped marker may go: a target that can be seen under the
        // left strip keeps its marker on it, unclamped.
        EXPECT_EQ(s.marker->clamped(), c.clamped) << c.name;
        vec2 p = s.marker->screenPoint();
        vec2 at = c.at;
        if (at.x < 0) {
            vec3 projected = Camera::main()->WorldToScreenPoint(c.target);
            at = {projected.x, projected.y};
        }
        EXPECT_NEAR(p.x, at.x, 0.5f) << c.name;
        EXPECT_NEAR(p.y, at.y, 0.5f) << c.name;
    }
}

// Markers of a fight going on behind the player: each on the side edge
// they would turn to, higher for a target higher up, never one heap.
TEST(HudMarker, TargetsBehindStandApartOnTheSideEdgeTheyLieTowards) {
    struct Case {
        vec3 target;
        float x;
    } cases[] = {{{-6, 1.6f, -10}, kMargin}, {{-6, 12, -10}, kMargin}, {{-6, -8, -10}, kMargin}, {{6, 1.6f, -10}, kWidth - kMargin}};
    // Filled in the order of the cases and read by index below, so a case added in between would
    // shift the comparisons.
    std::vector<float> heights;
    for (const Case& c : cases) {
        HudScene s(c.target);
        ASSERT_TRUE(s.marker->clamped());
        EXPECT_NEAR(s.marker->screenPoint().x, c.x, 0.5f) << c.target.x << " " << c.target.y;
        heights.push_back(s.marker->screenPoint().y);
    }
    // This target is at y = 1.6, the camera's own height.
    EXPECT_NEAR(heights[0], kHeight / 2, 0.5f) << "a target level with the view, halfway up the side";
    // At y = 12 the target is 10.4 above the camera. The order of heights must hold although a
    // point behind the camera projects upside down.
    EXPECT_GT(heights[1], heights[0] + 50) << "one above is drawn higher";
    EXPECT_LT(heights[2], heights[0] - 50) << "one below is drawn lower";
    // The fourth target mirrors the first on the right-hand side, so only its edge may differ.
    EXPECT_NEAR(heights[3], heights[0], 0.5f);
}

TEST(HudMarker, DistanceTextFollowsThePlayerReferenceChangedAtRunTime) {
    HudScene s(vec3(0, 0, 25));
    EXPECT_EQ(s.label->text, "20 m");
    GameObject& car = s.w.world().CreateGameObject("Car");
    // From z = -75 to the target at z = 25 is 100, while the old player still stands 20 away, so
    // the text tells which of the two is used.
    car.transform().SetLocalPosition(vec3(0, 0, -75));
    s.nav->SetPlayer(&car);
    s.w.Step();
    EXPECT_EQ(s.label->text, "100 m") << "while driving, distances are from the vehicle";
}

}  // namespace
}  // namespace sr::test
