/*
 * Checks how navigation areas and their costs shape a baked scene: which area each surface gets,
 * where sampling may land, which way paths and walkers go, and how long a cost lasts. The fixture
 * loads a street scene into the base class's world, and the tests then ask through the static
 * NavMesh calls. Expected places come from two small helpers that restate the scene's road in
 * numbers. The helpers and the scene's data have to agree: a road moved in one alone would fail
 * the tests.
 */
#include "NavTestWorld.h"
#include "platform/core/DataError.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"

#include <cmath>

namespace sr::test {
namespace {

// A mask has bit n set for area n, so area 1 is 1 << 1 = 2, and both areas together would be 3.
constexpr int kGround = 1;  // the mask of area 0
constexpr int kRoads = 2;   // the mask of area 1

// Ground of area 0 (40 x 40 m), with a road of area 1 laid on it along x
// (|z| < 4) and a square of road round (0, 12) reaching 6 m each way; the
// scene makes a metre of road cost 8.
class NavAreaTest : public NavWorldTest {
protected:
    // The base constructor has already registered the navigation types; the render and physics
    // types join them before the load.
    NavAreaTest() {
        RegisterRenderTypes(tw.types);
        RegisterPhysicsTypes(tw.types);
        tw.Load("nav/street.json");
    }
    // A positive margin shrinks the square and a negative one grows it: x = 5.5, z = 12 is inside
    // with margin 0 but outside with 0.7, where the limit drops to 5.3. Height is ignored.
    static bool InSquare(vec3 p, float margin = 0) { return std::abs(p.x) < 6 - margin && std::abs(p.z - 12) < 6 - margin; }
    // The margin works the same way here: with -0.7 the strip reaches to |z| < 4.7.
    static bool OnRoad(vec3 p, float margin = 0) { return std::abs(p.z) < 4 - margin || InSquare(p, margin); }
};

TEST_F(NavAreaTest, TheKeptCornerBoxIsTheBoxOfTheTriangulationsVertices) {
    const NavMeshTriangulation tri = NavMesh::CalculateTriangulation();
    ASSERT_FALSE(tri.vertices.empty());
    Bounds expected;
    for (const vec3& v : tri.vertices) expected.Encapsulate(v);
    // Compared without a tolerance, so the kept box has to come from the very same vertex values.
    const Bounds kept = NavMesh::CornerBounds();
    EXPECT_EQ(kept.min, expected.min);
    EXPECT_EQ(kept.max, expected.max);
    EXPECT_GT(kept.size().x, 30) << "the 40 m ground, less the agents' margin";
}

TEST_F(NavAreaTest, SurfacesTakeTheAreaOfTheirMarkerAndTheRoadWinsOverTheGroundItLiesOn) {
    const NavMeshTriangulation tri = NavMesh::CalculateTriangulation();
    ASSERT_FALSE(tri.indices.empty());
    int seen[2] = {0, 0};
    for (std::size_t t = 0; t < tri.areas.size(); ++t) {
        // Triangle t owns the three indices from 3t on; its centre stands for the whole triangle
        // in the checks below.
        const vec3 centre = (tri.vertices[tri.indices[t * 3]] + tri.vertices[tri.indices[t * 3 + 1]] +
                             tri.vertices[tri.indices[t * 3 + 2]]) / 3.0f;
        // This also guards the next line, where the area is the index into a two-element array.
        ASSERT_TRUE(tri.areas[t] == 0 || tri.areas[t] == 1) << tri.areas[t];
        ++seen[tri.areas[t]];
        // Polygons follow the road's edge to within a voxel or so.
        if (tri.areas[t] == 1) EXPECT_TRUE(OnRoad(centre, -0.7f)) << centre.x << ", " << centre.z;
        else EXPECT_FALSE(OnRoad(centre, 0.7f)) << centre.x << ", " << centre.z;
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

TEST_F(NavAreaTest, SamplingWithAnAreaMaskLandsOnlyInThoseAreas) {
    struct Case {
        const char* what;
        vec3 point;
        float reach;
        int mask;
        bool found;
        int area;
    };
    // The strip's edge is 4 m from (3, 0, 0), so a reach of 6 finds ground and a reach of 3
    // cannot. From (-10, 0, -7) the edge is 3 m away, within the reach of 5. The area of -1 is not
    // read, as the loop moves on when nothing is to be found.
    const Case cases[] = {
        {"ground only, asked in the road's middle", vec3(3, 0, 0), 6, kGround, true, 0},
        {"ground only, too far from the kerb", vec3(3, 0, 0), 3, kGround, false, -1},
        {"roads only, asked on the ground", vec3(-10, 0, -7), 5, kRoads, true, 1},
        {"any area, on the road", vec3(3, 0, 0), 1, NavMesh::AllAreas, true, 1},
        {"any area, on the ground", vec3(-10, 0, -12), 1, NavMesh::AllAreas, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshHit hit;
        ASSERT_EQ(NavMesh::SamplePosition(c.point, hit, c.reach, c.mask), c.found);
        if (!c.found) continue;
        EXPECT_EQ(hit.area, c.area);
        if (c.area == 1) EXPECT_TRUE(OnRoad(hit.position, -0.5f)) << hit.position.x << ", " << hit.position.z;
        else EXPECT_FALSE(OnRoad(hit.position, 0.05f)) << hit.position.x << ", " << hit.position.z;
    }
    // Spawn-style sampling round a point in the road never lands on it.
    for (int i = 0; i < 40; ++i) {
        const float a = static_cast<float>(i) * 0.7f;
        // z stays within 3.5 m of the road's middle, so each point is on the road, while the swing
        // in x widens to 9.75 m at i = 39. Finding no ground at all is accepted.
        const vec3 p(std::cos(a) * 0.25f * static_cast<float>(i), 0, std::sin(a) * 3.5f);
        NavMeshHit hit;
        if (NavMesh::SamplePosition(p, hit, 6, kGround)) {
            EXPECT_FALSE(OnRoad(hit.position, 0.05f)) << p.x << ", " << p.z;
        }
    }
}

TEST_F(NavAreaTest, PathsAndWalkersGoRoundADearAreaAndStraightOverItWhenItIsCheap) {
    // Straight across is 28 m, 12 of them on road, for a cost of 16 + 12 * 8 = 112. Round the
    // square's corners it is about 10 + 12 + 10 = 32 m of ground, so the detour wins and is longer
    // than the 30 m asked for below.
    const vec3 from(-14, 0, 12), to(14, 0, 12);
    auto length = [](const std::vector<vec3>& path) {
        float sum = 0;
        for (std::size_t i = 1; i < path.size(); ++i) sum += glm::distance(path[i - 1], path[i]);
        return sum;
    };
    ASSERT_FLOAT_EQ(NavMesh::GetAreaCost(1), 8) << "the scene's NavAreaCost";
    const std::vector<vec3> around = NavMesh::CalculatePath(from, to, NavMesh::AllAreas);
    ASSERT_GE(around.size(), 3u);
    EXPECT_GT(length(around), 30);
    // Corners can all lie outside the square while a leg between two of them cuts through it, so
    // points along each leg are tested.
    for (std::size_t i = 1; i < around.size(); ++i)
        for (float f : {0.25f, 0.5f, 0.75f})
            EXPECT_FALSE(InSquare(glm::mix(around[i - 1], around[i], f), 0.5f)) << "the path cuts the square";

    NavMeshAgent& walker = Walker(from);
    tw.Step();
    ASSERT_TRUE(walker.SetDestination(to));
    bool crossed = false;
    // The limit of 1200 steps ends the loop for a walker that gets stuck; the distance check after
    // it then fails.
    for (int frame = 0; frame < 60 * 20 && glm::distance(walker.transform().position(), to) > 0.5f; ++frame) {
        tw.Step();
        crossed = crossed || InSquare(walker.transform().position(), 1);
    }
    EXPECT_LT(glm::distance(walker.transform().position(), to), 0.5f);
    EXPECT_FALSE(crossed) << "the walker cut across the square";

    // Road now costs the same as ground, so the straight 28 m is the cheapest way.
    NavMesh::SetAreaCost(1, 1);
    const std::vector<vec3> straight = NavMesh::CalculatePath(from, to, NavMesh::AllAreas);
    EXPECT_NEAR(length(straight), 28, 0.5f);
}

TEST_F(NavAreaTest, TheCostGoesWithItsSceneAndABadAreaFailsTheLoad) {
    ASSERT_FLOAT_EQ(NavMesh::GetAreaCost(1), 8);
    tw.Load("nav/square.json");
    EXPECT_FLOAT_EQ(NavMesh::GetAreaCost(1), 1);

    // Stays empty if the build throws nothing, and then the searches below fail.
    std::string message;
    try {
        // 16 is the first value past the allowed range.
        auto doc = Template::ParseText(R"({"objects":[{"name":"Lot","components":[{"type":"NavigationStatic","area":16}]}]})",
                                       "bad.json", "scenes/bad.json");
        ObjectBuilder(tw.world(), tw.scenes().templates()).BuildAll(*doc);
    } catch (const DataError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("\"/Lot\""), std::string::npos) << message;
    EXPECT_NE(message.find("\"area\""), std::string::npos) << message;
    EXPECT_NE(message.find("0..15"), std::string::npos) << message;
}

}  // namespace
}  // namespace sr::test
