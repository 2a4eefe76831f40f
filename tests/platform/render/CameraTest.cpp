/*
 * Tests the camera's geometry against values worked out by hand: frustum planes, box culling,
 * conversion between screen and world, and the choice of the main camera. A shared fixture
 * supplies a camera at the origin looking along +z with a 90 degree view, so the side planes lie
 * at 45 degrees. The tests change its pose, aspect or enabled state and query it again.
 */
#include "platform/render/Camera.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Screen.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

void ExpectNear(vec3 a, vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Holds a world with one untagged camera and sets the static Screen size to 200 x 100. That size
// outlives the fixture, so the destructor sets 1280 x 720 for whatever runs next.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        RegisterRenderTypes(w.types);
        Screen::SetSize(200, 100);
        GameObject& o = w.world().CreateGameObject("Eye");
        camera = o.AddComponent<Camera>();
        camera->fieldOfView = 90;
        camera->nearClipPlane = 1;
        camera->farClipPlane = 100;
        camera->aspect = 1;
    }
    ~CameraTest() override { Screen::SetSize(1280, 720); }

    TestWorld w;
    Camera* camera = nullptr;
};

// A point is inside a plane when dot(normal, point) + distance is not negative. The near plane
// therefore has distance -1 (z - 1 >= 0) and the far plane 100 (100 - z >= 0).
TEST_F(CameraTest, FrustumPlanesBoundTheViewAndFaceInward) {
    FrustumPlanes p = camera->CalculateFrustumPlanes();
    const float s = std::sqrt(0.5f);
    // Left, right, bottom, top, near, far.
    ExpectNear(p[0].normal, vec3(s, 0, s));
    ExpectNear(p[1].normal, vec3(-s, 0, s));
    ExpectNear(p[2].normal, vec3(0, s, s));
    ExpectNear(p[3].normal, vec3(0, -s, s));
    ExpectNear(p[4].normal, vec3(0, 0, 1));
    EXPECT_NEAR(p[4].distance, -1, 1e-4f);
    ExpectNear(p[5].normal, vec3(0, 0, -1));
    EXPECT_NEAR(p[5].distance, 100, 1e-3f);
}

TEST_F(CameraTest, BoxesInsideOutsideAndTouchingTheView) {
    struct Case {
        const char* what;
        vec3 center, size;
        bool visible;
    };
    // Touching counts as visible: a unit box centred at z 100.5 starts exactly on the far plane at
    // 100, while one at 100.6 starts at 100.1. For the left plane, x + z >= 0, the innermost
    // corner of the box at x -12 gives -11.5 + 10.5 = -1, so it is out.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, vec3(1), true},
        {"behind the camera", {0, 0, -10}, vec3(1), false},
        {"between the camera and the near plane", {0, 0, 0.5f}, vec3(0.2f), false},
        {"beyond the far plane", {0, 0, 150}, vec3(1), false},
        {"touching the far plane from beyond", {0, 0, 100.5f}, vec3(1), true},
        {"just beyond the far plane", {0, 0, 100.6f}, vec3(1), false},
        {"crossing the left plane", {-10, 0, 10}, vec3(1), true},
        {"touching the left plane from outside", {-10.5f, 0, 10}, vec3(1), true},
        {"left of the view", {-12, 0, 10}, vec3(1), false},
        {"above the view", {0, 30, 10}, vec3(1), false},
        {"around the camera", {0, 0, 0}, vec3(500), true},
    };
    FrustumPlanes planes = camera->CalculateFrustumPlanes();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Camera::TestPlanesAABB(planes, Bounds::FromCenterSize(c.center, c.size)), c.visible);
    }
    // Turned right by 90 degrees, the camera sees +x instead.
    camera->transform().SetLocalEulerAngles(vec3(0, 90, 0));
    camera->transform().SetLocalPosition(vec3(0, 0, 5));
    // The planes are values computed from the pose at the time of the call, so they must be taken
    // again after a move.
    planes = camera->CalculateFrustumPlanes();
    EXPECT_TRUE(Camera::TestPlanesAABB(planes, Bounds::FromCenterSize({10, 0, 5}, vec3(1))));
    EXPECT_FALSE(Camera::TestPlanesAABB(planes, Bounds::FromCenterSize({-10, 0, 5}, vec3(1))));
    // This box lay ahead before the turn; now it is off to the side, no deeper than 0.5 and so
    // short of the near plane.
    EXPECT_FALSE(Camera::TestPlanesAABB(planes, Bounds::FromCenterSize({0, 0, 15}, vec3(1))));
}

TEST_F(CameraTest, ScreenPointsBecomeRaysAndBack) {
    camera->aspect = 0;  // the 200 x 100 screen: 2 wide for 1 high
    camera->transform().SetLocalPosition(vec3(3, 2, 1));
    Ray centre = camera->ScreenPointToRay(vec2(100, 50));
    // Rays start on the near plane, 1 ahead of the eye, not at the eye itself.
    ExpectNear(centre.origin, vec3(3, 2, 2));
    ExpectNear(centre.direction, vec3(0, 0, 1));
    // The bottom-left corner: tan(45 degrees) = 1 up and down, twice that sideways.
    Ray corner = camera->ScreenPointToRay(vec2(0, 0));
    ExpectNear(corner.direction, glm::normalize(vec3(-2, -1, 1)));
    ExpectNear(corner.origin, vec3(3, 2, 1) + vec3(-2, -1, 1));
    // A pitched camera's centre ray follows its forward axis.
    camera->transform().SetLocalEulerAngles(vec3(30, 0, 0));
    ExpectNear(camera->ScreenPointToRay(vec2(100, 50)).direction, camera->transform().forward());

    const vec3 target(4, 1, 12);
    vec3 screen = camera->WorldToScreenPoint(target);
    EXPECT_GT(screen.z, 0);
    Ray through = camera->ScreenPointToRay(vec2(screen));
    // Projects the target onto the ray, which needs a unit direction; the nearest point equals the
    // target only if the ray passes through it.
    vec3 closest = through.GetPoint(glm::dot(target - through.origin, through.direction));
    ExpectNear(closest, target, 1e-3f);
    EXPECT_LT(camera->WorldToScreenPoint(vec3(3, 2, -20)).z, 0) << "behind the camera";
}

// The tag beats creation order, but an inactive object or a disabled component drops out of the
// choice. With no candidate left the result is null, so callers must allow for that.
TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), camera);
    GameObject& other = w.world().CreateGameObject("Player Camera");
    other.tag = "MainCamera";
    auto* tagged = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    other.SetActive(false);
    EXPECT_EQ(Camera::main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace sr::test
