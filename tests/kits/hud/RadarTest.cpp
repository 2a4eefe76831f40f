/*
 * Checks that the radar turns, scales, clamps and draws what lies around the player. A fresh scene
 * per test builds roads, canvas, radar and marker, and one world step then brings it live; tests
 * that move or switch objects step again before they look. Results are read in two ways: from the
 * radar's own answers for a world point, and from the quads of the built UI mesh, which are told
 * apart by colour alone.
 */
#include "kits/hud/HudMarker.h"
#include "kits/hud/HudNavigation.h"
#include "kits/hud/HudTypes.h"
#include "kits/hud/Radar.h"
#include "kits/hud/RadarRoads.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiMesh.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// A 300-unit radar at the bottom-left corner of a 1080p screen: centre
// (190, 190), radius 150 pixels, 100 m to the rim (1.5 pixels a metre),
// over the town's roads (lines x, z = -60, 0, 60 from -90 to 90, 14 m
// wide); the player at the origin, one objective marker.
struct RadarScene {
    TestWorld w;
    Radar* radar = nullptr;
    GameObject* rig = nullptr;
    GameObject* player = nullptr;
    GameObject* objective = nullptr;

    RadarScene() {
        RegisterRenderTypes(w.types);
        RegisterUiTypes(w.types);
        RegisterHudTypes(w.types);
        w.world().GetSystem<UiSystem>().SetScreen({1920, 1080}, 160);
        rig = &w.world().CreateGameObject("CameraRig");
        rig->tag = "MainCamera";
        rig->AddComponent<Camera>();
        auto* nav = rig->AddComponent<HudNavigation>();
        player = &w.world().CreateGameObject("Player");
        // The player is handed to the navigation component on the camera rig, not to the radar.
        // The two objects turn separately, so a test can look one way while the player faces
        // another.
        nav->SetPlayer(player);

        GameObject& city = w.world().CreateGameObject("City");
        auto* roads = city.AddComponent<RadarRoads>();
        // Each value gives one north-south and one east-west road, so three values make the six
        // roads that the drawing test counts.
        for (float line : {-60.0f, 0.0f, 60.0f}) {
            roads->roads.push_back({{line, -90}, {line, 90}, 14});
            roads->roads.push_back({{-90, line}, {90, line}, 14});
        }

        GameObject& canvas = w.world().CreateGameObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& map = w.world().CreateGameObject("Radar");
        map.SetParent(&canvas, false);
        auto* rt = map.AddComponent<RectTransform>();
        // With anchors and pivot at the corner, position and size are plain screen pixels: the
        // rectangle runs from 40 to 340 on both axes, which puts its centre at 190.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {40, 40};
        rt->sizeDelta = {300, 300};
        radar = map.AddComponent<Radar>();
        radar->range = 100;
        radar->rimWidth = 4;
        radar->blipSize = 24;

        objective = &w.world().CreateGameObject("Objective");
        objective->AddComponent<HudMarker>();
        // The first step lets the new components run before a test asks them anything.
        w.Step();
    }
    void Face(GameObject& o, float yaw) { o.transform().SetLocalRotation(EulerToQuat({0, yaw, 0})); }
    // Builds a new mesh on every call, so a count reflects the scene as of the last step and never
    // holds quads from an earlier one.
    UiMesh Mesh() {
        UiMesh mesh;
        w.world().GetSystem<UiSystem>().BuildMesh(mesh);
        return mesh;
    }
};

constexpr vec2 kCentre{190, 190};
constexpr vec4 kYellow{0.957f, 0.761f, 0.051f, 1};
constexpr vec4 kRoad{0.72f, 0.74f, 0.77f, 0.85f};

// Colours are matched with a small tolerance over all four channels, alpha included, because they
// pass through float arithmetic.
bool Same(vec4 a, vec4 b) { return glm::distance(a, b) < 1e-3f; }

void ExpectNear(vec2 actual, vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
}

// The camera's yaw turns the map when playerUp is set, and the arrow shows the player's yaw
// relative to that. Looking south at (-30, -40), the objective is 30 m to the right and 40 m
// ahead; at 1.5 pixels a metre that is (45, 60) from the centre. A player facing east then points
// left, (-1, 0).
TEST(Radar, ObjectivesAndThePlayersArrowSitWhereTheWorldIsTurnedToTheView) {
    struct Case {
        const char* name;
        bool playerUp;
        float cameraYaw, playerYaw;  // degrees: 0 north (+z), 90 east (+x)
        vec3 objective;
        vec2 dot;    // on the screen
        vec2 arrow;  // the player's arrow on the screen
    } cases[] = {
        {"looking north, objective north", true, 0, 0, {0, 0, 50}, kCentre + vec2(0, 75), {0, 1}},
        {"looking east, objective east", true, 90, 90, {50, 0, 0}, kCentre + vec2(0, 75), {0, 1}},
        {"looking east, objective north", true, 90, 0, {0, 0, 50}, kCentre + vec2(-75, 0), {-1, 0}},
        {"looking south, objective south-west", true, 180, 90, {-30, 0, -40}, kCentre + vec2(45, 60), {-1, 0}},
        {"north up, looking east", false, 90, 90, {50, 0, 0}, kCentre + vec2(75, 0), {1, 0}},
        {"north up, objective behind", false, 0, 180, {0, 0, -20}, kCentre + vec2(0, -30), {0, -1}},
    };
    for (const Case& c : cases) {
        RadarScene s;
        s.radar->playerUp = c.playerUp;
        s.Face(*s.rig, c.cameraYaw);
        s.Face(*s.player, c.playerYaw);
        s.objective->transform().SetPosition(c.objective);
        s.w.Step();
        // Starts at the opposite of the expected value, so the check below also proves that the
        // call wrote it.
        bool clamped = true;
        std::optional<vec2> dot = s.radar->ScreenPoint(c.objective, &clamped);
        // Stops here when there is no point, since the next line dereferences the optional.
        ASSERT_TRUE(dot) << c.name;
        ExpectNear(*dot, c.dot, c.name);
        EXPECT_FALSE(clamped) << c.name;
        ExpectNear(*s.radar->ArrowDirection(), c.arrow, c.name);

        // The drawn dot: the objective-coloured quad centred on that point.
        UiMesh mesh = s.Mesh();
        int drawn = 0;
        for (std::size_t q = 0; q < mesh.quadCount(); ++q) {
            // Four vertices make a quad, and its first vertex stands for the colour of the whole
            // quad. Vertices 0 and 2 are opposite corners, so their mean is the centre.
            const UiVertex* v = &mesh.vertices()[q * 4];
            if (!Same(v->color, kYellow)) continue;
            ++drawn;
            ExpectNear((v[0].position + v[2].position) * 0.5f, c.dot, std::string(c.name) + ", as drawn");
        }
        // Without this count a dot that was never drawn would pass, as the loop would compare
        // nothing.
        EXPECT_EQ(drawn, 1) << c.name;
    }
}

TEST(Radar, AnObjectiveBeyondTheRangeIsHeldAtTheRimInItsDirection) {
    RadarScene s;
    // Inside the rim by its width and the dot's radius: 150 - 4 - 12.
    const float rim = 134;
    // These points go straight to ScreenPoint; the marker is not moved and no step is needed. The
    // camera keeps yaw 0, so north is up. For (300, -300) the direction is diagonal, and 134
    // pixels along it give about 94.75 on each axis.
    struct Case {
        vec3 objective;
        vec2 dot;
    } cases[] = {{{0, 0, 500}, kCentre + vec2(0, rim)},
                 {{-800, 0, 0}, kCentre + vec2(-rim, 0)},
                 {{300, 0, -300}, kCentre + vec2(rim, -rim) * 0.70710678f}};
    for (const auto& c : cases) {
        bool clamped = false;
        ExpectNear(*s.radar->ScreenPoint(c.objective, &clamped), c.dot, "beyond the range");
        EXPECT_TRUE(clamped);
    }
    bool clamped = true;
    // The limit of 134 pixels lies at about 89.3 m, so 89 m, or 133.5 pixels, is the last whole
    // metre that is shown unclamped.
    ExpectNear(*s.radar->ScreenPoint({0, 0, 89}, &clamped), kCentre + vec2(0, 133.5f), "just inside");
    EXPECT_FALSE(clamped);
}

TEST(Radar, RoadsAreDrawnInsideTheDiscOnlyAndOnlyEnabledMarkersShow) {
    RadarScene s;
    // Counts the quads of one colour and, for roads, also checks the mask and half width of each
    // quad it counts.
    auto count = [&](vec4 colour) {
        UiMesh mesh = s.Mesh();
        int n = 0;
        for (std::size_t q = 0; q < mesh.quadCount(); ++q) {
            const UiVertex& v = mesh.vertices()[q * 4];
            if (Same(v.color, colour)) {
                ++n;
                if (colour == kRoad) {
                    // The mask carries the disc's centre and a radius of 148, two pixels short of
                    // the radar's edge and so within the 4-pixel rim.
                    EXPECT_EQ(v.mask, vec4(190, 190, 148, 0)) << "roads are masked to the disc, inside its rim";
                    EXPECT_NEAR(v.extra.y, 10.5f, 1e-3f) << "14 m wide: 21 pixels";
                }
            }
        }
        return n;
    };
    EXPECT_EQ(count(kRoad), 6) << "all six roads cross the disc";
    EXPECT_EQ(count(kYellow), 1);

    // The roads' north ends at z = 90 are now 85 m away. Those at x = -60 and 60 are about 104 m
    // off, within 100 plus the 7 m half width, while the nearest east-west road, at z = 60, is 115
    // m off and drops out.
    s.player->transform().SetPosition({0, 0, 175});
    s.w.Step();
    EXPECT_EQ(count(kRoad), 3) << "only the three north-south roads reach within 100 m (and half a road)";
    s.player->transform().SetPosition({0, 0, 300});
    s.w.Step();
    EXPECT_EQ(count(kRoad), 0) << "the town is out of range";

    s.objective->SetActive(false);
    s.w.Step();
    EXPECT_EQ(count(kYellow), 0) << "a switched-off objective leaves the radar";
}

}  // namespace
}  // namespace sr::test
