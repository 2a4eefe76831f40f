#include "kits/shooter/ThirdPersonCamera.h"
#include "mission/CityFixture.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace sr::test {
namespace {

struct PoliceCase {
    const char* what;
    const char* mode;
    // Changes the situation before the second kill.
    std::function<void(TestWorld&, GameObject& player)> arrange;
};

// Shown by the test's name in failure messages.
void PrintTo(const PoliceCase& c, std::ostream* os) { *os << c.what; }

class PoliceUnitTest : public CityFixture, public ::testing::WithParamInterface<PoliceCase> {};

// The unit sent after a second pedestrian kill comes from out of sight,
// some way off, on ground it can walk, and faces the player it is after.
TEST_P(PoliceUnitTest, AppearsOutOfSightOnTheNavmeshAwayFromThePlayer) {
    const PoliceCase& c = GetParam();
    Play(c.mode, 0);
    w.Step(10);
    GameObject& player = *Controller().Player;
    c.arrange(w, player);
    const std::vector<GameObject*> before = w.FindAllNamed("Police Unit");
    Controller().KilledPadestrain();
    Controller().KilledPadestrain();

    std::vector<GameObject*> sent;
    for (GameObject* unit : w.FindAllNamed("Police Unit"))
        if (std::find(before.begin(), before.end(), unit) == before.end()) sent.push_back(unit);
    ASSERT_EQ(sent.size(), 1u);
    const vec3 at = sent.front()->transform().position();
    const vec3 from = player.transform().position();

    EXPECT_GE(glm::length(vec2(at.x - from.x, at.z - from.z)), 15.0f) << "nowhere near the player";
    NavMeshHit ground;
    ASSERT_TRUE(NavMesh::SamplePosition(at, ground, 0.5f, NavMesh::AllAreas));
    EXPECT_LT(ground.distance, 0.3f) << "standing on the navmesh";
    const Camera* view = w.Find("/CameraRig").GetComponent<Camera>();
    const Bounds body = Bounds::FromCenterSize(at + vec3(0, 1, 0), vec3(1, 2, 1));
    EXPECT_FALSE(Camera::TestPlanesAABB(view->CalculateFrustumPlanes(), body)) << "out of the camera's view";
    const vec3 toPlayer = glm::normalize(vec3(from.x - at.x, 0, from.z - at.z));
    EXPECT_GT(glm::dot(sent.front()->transform().forward(), toPlayer), 0.99f) << "facing the player";
}

INSTANTIATE_TEST_SUITE_P(
    Table, PoliceUnitTest,
    ::testing::Values(
        PoliceCase{"police officer, from the point behind", "Police", [](TestWorld&, GameObject&) {}},
        PoliceCase{"crook, from the point behind", "Crook", [](TestWorld&, GameObject&) {}},
        // Nothing walkable near the point (under the street): the unit
        // comes from round the player instead.
        PoliceCase{"the point off the navmesh", "Police",
                   [](TestWorld&, GameObject& player) {
                       Transform& t = player.child(0).transform();
                       t.SetLocalPosition(vec3(t.localPosition().x, -60, t.localPosition().z));
                   }},
        // The camera turned round to look at the point: it must not appear
        // where the player is looking.
        PoliceCase{"the camera looking at the point", "Crook",
                   [](TestWorld& w, GameObject&) {
                       w.Find("/CameraRig").GetComponent<ThirdPersonCamera>()->Look(vec2(60, 0));
                       w.Step();
                   }}),
    [](const ::testing::TestParamInfo<PoliceCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace sr::test
