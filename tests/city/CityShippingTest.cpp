#include "kits/vehicle/TrafficVehicle.h"
#include "kits/vehicle/Vehicle.h"
#include "kits/vehicle/WayNode.h"
#include "mission/CityFixture.h"
#include "city/TrafficNetwork.h"
#include "platform/core/Template.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavSceneGeometry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "population/CreateAI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <sstream>

namespace sr::test {
namespace {

constexpr int kWayNodeLayer = 8;  // where the spawner looks
constexpr int kCornerLayer = 9;   // the nodes where a loop turns: no car is dropped there
constexpr float kQuay = 310;  // the edge of the city on every side (the ring road's outer edge and its verge)

// The shipping city as the police start it: everything the layout made,
// with the landmarks, missions and population of GamePlay.
class CityShippingTest : public CityFixture {
protected:
    CityShippingTest() { Play("Police", 0); }
    std::vector<GameObject*> WayNodes() {
        std::vector<GameObject*> nodes;
        GameObject& traffic = w.Find("/Traffic");
        for (std::size_t i = 0; i < traffic.childCount(); ++i) nodes.push_back(&traffic.child(i));
        return nodes;
    }
    static vec2 Flat(vec3 p) { return {p.x, p.z}; }
};

TEST_F(CityShippingTest, EveryRoadCarriesClosedTwoWayLoopsThatTurnAtJunctions) {
    const RoadGrid& roads = Roads();
    const std::vector<GameObject*> nodes = WayNodes();
    ASSERT_GT(nodes.size(), 500u);
    std::set<GameObject*> unvisited(nodes.begin(), nodes.end());
    int loops = 0;
    std::vector<std::pair<vec2, vec2>> links;
    for (GameObject* start : nodes) {
        if (!unvisited.count(start)) continue;
        ++loops;
        GameObject* at = start;
        for (std::size_t steps = 0;; ++steps) {
            ASSERT_LT(steps, nodes.size()) << start->Path() << " never comes round again";
            unvisited.erase(at);
            WayNode* node = at->GetComponent<WayNode>();
            ASSERT_NE(node, nullptr) << at->Path();
            EXPECT_TRUE(node->twoWay()) << at->Path();
            EXPECT_EQ(node->laneWidth, Layout().laneWidth) << at->Path();
            // The nodes where the loop turns across a junction are kept from the spawner.
            auto diagonal = [](vec3 a, vec3 b) { return std::abs(a.x - b.x) > 0.01f && std::abs(a.z - b.z) > 0.01f; };
            const bool turns = diagonal(at->transform().position(), node->next->transform().position()) ||
                               diagonal(at->transform().position(), node->previous->transform().position());
            EXPECT_EQ(at->layer(), turns ? kCornerLayer : kWayNodeLayer) << at->Path();
            Collider* trigger = at->GetComponent<Collider>();
            ASSERT_TRUE(trigger && trigger->isTrigger()) << at->Path() << " has no trigger the spawner finds";
            const vec3 p = at->transform().position();
            // On the centre line, so both lanes (half a lane either side) are on the asphalt.
            EXPECT_TRUE(roads.OnRoad(Flat(p), -roads.width(1) / 2 + 0.01f)) << at->Path() << " at " << p.x << ", " << p.z;
            GameObject* next = node->next.get();
            ASSERT_NE(next, nullptr) << at->Path() << " ends";
            EXPECT_EQ(next->GetComponent<WayNode>()->previous.get(), at) << at->Path() << " is not linked both ways";
            const float gap = glm::distance(p, next->transform().position());
            EXPECT_GT(gap, 5) << at->Path();
            EXPECT_LT(gap, Layout().nodeSpacing + 0.01f) << at->Path();
            links.emplace_back(Flat(p), Flat(next->transform().position()));
            at = next;
            if (at == start) break;
        }
    }
    EXPECT_EQ(loops, static_cast<int>(Layout().loops.size()));

    // Every road between two junctions has a link of a loop along it.
    for (const RoadGrid::Segment& s : roads.Segments()) {
        const RoadGrid::Rect asphalt = roads.Asphalt(s);
        const bool driven = std::any_of(links.begin(), links.end(), [&](const auto& link) {
            const vec2 middle = (link.first + link.second) * 0.5f;
            const vec2 d = glm::abs(link.second - link.first);
            return asphalt.Contains(middle) && (s.alongZ ? d.x < 0.01f : d.y < 0.01f);
        });
        EXPECT_TRUE(driven) << (s.alongZ ? "x = " : "z = ") << roads.line(s.line) << " from " << roads.line(s.from);
    }
}

TEST_F(CityShippingTest, ATrafficCarFollowsItsLoopRoundTheCornerInItsLane) {
    // The loop round the police station's block: east along z = 0, then
    // left, north up x = 0 (traffic keeps left).
    const std::size_t loop = 11;
    ASSERT_EQ(Layout().loops[loop].west, -60);
    GameObject& from = w.Find("/Traffic/Loop 11 Node 1");
    GameObject& to = w.Find("/Traffic/Loop 11 Node 2");
    TemplateRef sedan = w.scenes().templates().Load("templates/vehicle_sedan_city.json", {});
    GameObject* car = w.world().Instantiate(*sedan, from.transform().position() + vec3(0, 0.2f, 1.75f),
                                            EulerToQuat(vec3(0, 90, 0)));
    ASSERT_NE(car, nullptr);
    TrafficVehicle* driver = car->GetComponent<TrafficVehicle>();
    ASSERT_NE(driver, nullptr);
    car->GetComponent<Vehicle>()->SetStatus(VehicleStatus::Traffic);
    driver->laneSide = LaneSide::Left;
    driver->status = "NextPoint";
    driver->currentNode = &from;
    driver->nextNode = &to;
    bool turnedNorth = false;
    for (int frame = 0; frame < 60 * 16 && !turnedNorth; ++frame) {
        w.Step();
        const vec3 p = car->transform().position();
        ASSERT_TRUE(Roads().OnRoad(Flat(p))) << "left the road at " << p.x << ", " << p.z;
        ASSERT_GT(car->transform().up().y, 0.9f) << "tipped over";
        turnedNorth = car->transform().forward().z > 0.95f && p.z > 25;
        if (turnedNorth) {
            EXPECT_NEAR(p.x, -Layout().laneWidth / 2, 1.2f) << "keeps to its lane, on the left";
        }
    }
    EXPECT_TRUE(turnedNorth) << "the car did not take the corner at (0, 0)";
}

TEST_F(CityShippingTest, NothingDrivesOrWalksOffTheWorld) {
    // A ray at bumper height from the ring road's middle toward each edge is
    // stopped by the barrier (or the quay's) before the edge.
    const float ring = Layout().lines.back();
    for (float along : {-250.0f, -95.0f, 25.0f, 170.0f, 290.0f})
        for (vec2 out : {vec2(1, 0), vec2(-1, 0), vec2(0, 1), vec2(0, -1)}) {
            const vec2 start = out * ring + vec2(out.y, out.x) * along;
            if (out.x > 0 && std::abs(along) < 8) continue;  // the pier
            RaycastHit hit;
            const vec3 origin(start.x, 0.6f, start.y);
            ASSERT_TRUE(Physics::Raycast(origin, vec3(out.x, 0, out.y), hit, 40, Physics::kAllLayers, QueryTriggers::Ignore))
                << "nothing stops a ray from " << start.x << ", " << start.y;
            EXPECT_LE(glm::length(Flat(hit.point)) - glm::length(start) + ring, kQuay + 0.01f)
                << "stopped past the edge at " << hit.point.x << ", " << hit.point.z;
        }
    // Along the pier the end rail stops it.
    RaycastHit end;
    ASSERT_TRUE(Physics::Raycast(vec3(320, 0.9f, 0), vec3(1, 0, 0), end, 200, Physics::kAllLayers, QueryTriggers::Ignore));
    EXPECT_NEAR(end.point.x, Layout().edge.pierEnd - 0.15f, 0.1f);

    // Cars driven flat out at the sea and at the wall stay in the city.
    struct Drive {
        const char* what;
        vec3 start;
        float heading;
    };
    const Drive drives[] = {{"at the sea", vec3(297, 0.7f, 60), 90}, {"at the north wall", vec3(-45, 0.7f, 297), 0}};
    // The parked car's wrapper: it stays however far from the player it goes.
    TemplateRef sedan = w.scenes().templates().Load("templates/city/parked_sedan.json", {});
    for (const Drive& d : drives) {
        SCOPED_TRACE(d.what);
        GameObject* car = w.world().Instantiate(*sedan, d.start, EulerToQuat(vec3(0, d.heading, 0)));
        ASSERT_NE(car, nullptr);
        Vehicle* vehicle = car->GetComponent<Vehicle>();
        vehicle->SetStatus(VehicleStatus::Player);
        for (int frame = 0; frame < 60 * 6; ++frame) {
            vehicle->SetControls(1, 0, 0, false);
            w.Step();
        }
        const vec3 p = car->transform().position();
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), kQuay) << "drove off at " << p.x << ", " << p.z;
        EXPECT_GT(p.y, 0) << "fell";
        w.world().Destroy(car);
        w.Step();
    }

    // The navmesh ends at the barriers: nowhere beyond the edge but the pier.
    const NavMeshTriangulation mesh = NavMesh::CalculateTriangulation();
    ASSERT_FALSE(mesh.vertices.empty());
    for (vec3 v : mesh.vertices) {
        const bool onPier = v.x > kQuay - 1 && v.x <= Layout().edge.pierEnd && std::abs(v.z) <= Layout().edge.pierWidth / 2;
        if (onPier) continue;
        ASSERT_LE(std::max(std::abs(v.x), std::abs(v.z)), kQuay) << "navmesh past the edge at " << v.x << ", " << v.z;
    }
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(vec3(330, -1.5f, 60), hit, 3, NavMesh::AllAreas)) << "on the sea";
    EXPECT_FALSE(NavMesh::SamplePosition(vec3(-60, 0, 313), hit, 1.5f, NavMesh::AllAreas)) << "behind the wall";
    EXPECT_TRUE(NavMesh::SamplePosition(vec3(360, 0.2f, 0), hit, 1, 1)) << "the pier is walkable";
}

TEST_F(CityShippingTest, PedestriansAppearOnlyOnSidewalksAndRoadsAreArea1) {
    const RoadGrid& roads = Roads();
    GameObject& spot = w.world().CreateGameObject("Spawner Probe");
    CreateAI* spawner = spot.AddComponent<CreateAI>();
    spawner->createHumans = spawner->createVehicles = false;
    int found = 0;
    for (float x = -290; x <= 290; x += 40)
        for (float z = -290; z <= 290; z += 40) {
            vec3 point;
            for (int k = 0; k < 25; ++k)
                if (spawner->RandomPoint(vec3(x, 0.2f, z), 30, point)) {
                    ++found;
                    EXPECT_FALSE(roads.OnRoad(Flat(point), -0.3f)) << "a pedestrian would appear on a road at " << point.x << ", " << point.z;
                }
            NavMeshHit hit;
            if (NavMesh::SamplePosition(vec3(x, 0.2f, z), hit, 25, 1)) {
                EXPECT_EQ(hit.area, 0);
                EXPECT_FALSE(roads.OnRoad(Flat(hit.position), -0.3f)) << "a wander target on a road at " << hit.position.x << ", " << hit.position.z;
            }
        }
    EXPECT_GT(found, 100);
    // The roads are there, as area 1, for walkers and enemies to cross.
    for (vec3 onRoad : {vec3(-30, 0, 0), vec3(0, 0, -100), vec3(150, 0, 300)}) {
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(onRoad, hit, 0.5f, NavMesh::AllAreas)) << onRoad.x << ", " << onRoad.z;
        EXPECT_EQ(hit.area, 1) << onRoad.x << ", " << onRoad.z;
    }
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(1), Layout().roadWalkCost);
}

// What a loaded city is: every object's path, pose and components.
std::string Describe(World& world) {
    std::ostringstream out;
    world.ForEachObject(
        [&](GameObject& o) {
            const vec3 p = o.transform().position();
            out << o.Path() << ' ' << p.x << ' ' << p.y << ' ' << p.z << ' ' << o.components().size() << '\n';
            return true;
        },
        false);
    return out.str();
}

TEST_F(CityShippingTest, TheSameLayoutLoadsTheSameCityAndTheSameNavmesh) {
    const std::string first = Describe(w.world());
    const NavMeshCache::Key key = NavMeshCache::KeyOf(NavSceneGeometry::Collect(w.world()), {});
    Play("Crook", 1);
    EXPECT_EQ(NavMeshCache::KeyOf(NavSceneGeometry::Collect(w.world()), {}), key);
    // The side only changes which roster member and side object are on.
    const std::string second = Describe(w.world());
    // What comes before the city (the camera, the controller) stands where each side starts.
    auto city = [](const std::string& described) {
        const std::size_t from = described.find("\n/City/"), to = described.find("\n/Vehicles ");
        EXPECT_NE(from, std::string::npos);
        EXPECT_NE(to, std::string::npos);
        return from == std::string::npos || to == std::string::npos ? std::string() : described.substr(from, to - from);
    };
    EXPECT_EQ(city(second), city(first));
}

}  // namespace
}  // namespace sr::test
