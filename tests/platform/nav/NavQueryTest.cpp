/*
 * Bakes a known floor into the current world and puts the static NavMesh queries to it: sampling,
 * triangulation, paths and raycasts. The fixture makes its world current, which is how the static
 * calls find the mesh. Expected positions carry tolerances, because the mesh edge is set by the
 * agent radius and voxel rounding and not by the exact geometry.
 */
#include "NavTestWorld.h"
#include "platform/nav/NavMesh.h"

#include <cmath>

namespace sr::test {
namespace {

class NavQueryTest : public NavWorldTest {};

struct SampleCase {
    const char* name;
    vec3 point;
    float maxDistance;
    // A bit mask: 1 takes in the walkable area, 2 leaves it out.
    int areaMask;
    bool found;
    vec3 expected;  // where the hit lands, when found
};

// Reach is measured in a straight line: from x = 11 the edge near 9.2 is 1.8 m away and within 2,
// from x = 14 it is 4.8 m away and out of reach.
TEST_F(NavQueryTest, SamplePositionFindsTheNearestPointWithinReach) {
    Bake(Floor());
    // The walkable top is about x, z in [-9.2, 9.2], less the agent radius and a voxel.
    const SampleCase cases[] = {
        {"above the middle", vec3(2, 0.5f, -3), 1, 1, true, vec3(2, 0, -3)},
        {"below reach from above", vec3(2, 3, -3), 1, 1, false, {}},
        {"off the edge within reach", vec3(11, 0, 0), 2, 1, true, vec3(9.2f, 0, 0)},
        {"off the edge beyond reach", vec3(14, 0, 0), 2, 1, false, {}},
        {"every area", vec3(0, 0.2f, 0), 1, NavMesh::AllAreas, true, vec3(0, 0, 0)},
        {"no walkable bit in the mask", vec3(0, 0.2f, 0), 1, 2, false, {}},
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(c.name);
        NavMeshHit hit;
        // Starts as the opposite of the expected answer, so a call that leaves the flag alone
        // fails.
        hit.hit = !c.found;
        EXPECT_EQ(NavMesh::SamplePosition(c.point, hit, c.maxDistance, c.areaMask), c.found);
        EXPECT_EQ(hit.hit, c.found);
        if (!c.found) continue;
        EXPECT_NEAR(hit.position.x, c.expected.x, 0.35f);
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.03f);
        EXPECT_NEAR(hit.position.z, c.expected.z, 0.35f);
        EXPECT_NEAR(hit.distance, glm::distance(c.point, hit.position), 1e-4f);
        EXPECT_LE(hit.distance, c.maxDistance);
        EXPECT_EQ(hit.area, NavArea::kWalkable);
    }
}

TEST_F(NavQueryTest, TriangulationCoversTheMeshInsideTheBakedBounds) {
    Bake(FloorWithWall());
    NavMeshTriangulation tri = NavMesh::CalculateTriangulation();
    ASSERT_GE(tri.indices.size(), 6u);
    const Bounds baked = nav().navMesh()->bounds();
    for (vec3 v : tri.vertices) EXPECT_TRUE(baked.Contains(v)) << v.x << "," << v.y << "," << v.z;
    // A negative index turns into a huge unsigned value and fails as well. The assert stops the
    // test before the loop below reads vertices through a bad index.
    for (int i : tri.indices) ASSERT_LT(static_cast<std::size_t>(i), tri.vertices.size());
    // Random spawn points picked on it sample back onto the mesh.
    for (std::size_t i = 0; i < tri.indices.size(); i += 3) {
        const vec3 c = (tri.vertices[tri.indices[i]] + tri.vertices[tri.indices[i + 1]] +
                        tri.vertices[tri.indices[i + 2]]) / 3.0f;
        NavMeshHit hit;
        ASSERT_TRUE(NavMesh::SamplePosition(c, hit, 0.5f, 1)) << c.x << "," << c.z;
        EXPECT_LT(hit.distance, 0.3f);
    }
}

TEST_F(NavQueryTest, PathGoesRoundTheWallAndRaycastStopsAtIt) {
    Bake(FloorWithWall());
    const vec3 from(-3, 0, 4), to(3, 0, 4);
    std::vector<vec3> path = NavMesh::CalculatePath(from, to, 1);
    // A straight line has two points; a third means that the path turns somewhere.
    ASSERT_GE(path.size(), 3u);
    EXPECT_NEAR(path.front().x, from.x, 0.1f);
    EXPECT_NEAR(path.back().x, to.x, 0.1f);
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    // Down to the wall's end at z = -8 and back up: far longer than the 6 m across.
    EXPECT_GT(length, 20);
    for (vec3 corner : path) EXPECT_LT(corner.z, 4.5f);

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::Raycast(from, to, hit, 1));
    EXPECT_TRUE(hit.hit);
    // The mesh ends short of the wall's face at x = -0.2, by the agent radius and rounding, so the
    // ray stops there and not at the wall itself.
    EXPECT_NEAR(hit.position.x, -0.9f, 0.25f);
    EXPECT_NEAR(hit.normal.x, -1, 0.1f);
    // Runs through the gap between z = -10 and z = -8. The hit is reused, so the call must also
    // clear the flag left by the blocked ray.
    EXPECT_FALSE(NavMesh::Raycast(vec3(-3, 0, -9), vec3(3, 0, -9), hit, 1));
    EXPECT_FALSE(hit.hit);
}

TEST_F(NavQueryTest, NothingWalkableMeansNoHits) {
    // Handed over directly, because the fixture's Bake helper insists on a navmesh.
    nav().UseGeometry(NavInputGeometry{});
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition(vec3(0), hit, 100, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::CalculateTriangulation().indices.empty());
    EXPECT_TRUE(NavMesh::CalculatePath(vec3(0), vec3(1, 0, 0), 1).empty());
}

}  // namespace
}  // namespace sr::test
