/*
 * Runs the navmesh builder directly on hand-made triangle soups, without a world or a cache, and
 * checks what comes out. Where the mesh itself matters, the baked tiles go on into NavMeshData,
 * whose triangulation is measured against the known input. The other tests look at the bake's
 * result and the log: a refused or interrupted bake returns no value, while an input with nothing
 * in it returns a value that is empty.
 */
#include "NavTestGeometry.h"
#include "platform/core/Log.h"
#include "platform/nav/NavArea.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshData.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// A tileSize of 0 bakes the floor as a single tile; smaller tiles cut it into more pieces.
// minTiles is a lower bound, not the exact count.
struct TileCase {
    const char* name;
    int tileSize;
    std::size_t minTiles;
};

class NavBakeTiles : public ::testing::TestWithParam<TileCase> {};

TEST_P(NavBakeTiles, FloorBakesIntoUpFacingTrianglesInsideTheFloor) {
    NavMeshSettings settings;
    settings.tileSize = GetParam().tileSize;
    const NavInputGeometry floor = Floor();
    std::optional<NavMeshTiles> tiles = NavMeshBuilder::Bake(floor, settings);
    ASSERT_TRUE(tiles);
    EXPECT_GE(tiles->tiles.size(), GetParam().minTiles);
    std::unique_ptr<NavMeshData> nav = NavMeshData::Create(*tiles);
    ASSERT_TRUE(nav);

    NavMeshTriangulation tri = nav->Triangulate();
    ASSERT_FALSE(tri.indices.empty());
    ASSERT_EQ(tri.indices.size() % 3, 0u);
    EXPECT_EQ(tri.areas.size(), tri.indices.size() / 3);
    // A strip of 0.4 m lost on each side leaves 19.2 * 19.2 = 368.64 square metres. The lower
    // bound of 324 allows a strip of up to 1 m, and a sum above 400 would mean triangles that
    // overlap or leave the floor.
    float area = 0;
    for (std::size_t i = 0; i < tri.indices.size(); i += 3) {
        const vec3 a = tri.vertices[tri.indices[i]], b = tri.vertices[tri.indices[i + 1]],
                   c = tri.vertices[tri.indices[i + 2]];
        // The cross product points up when a, b, c run counter-clockwise seen from above, and its
        // length is twice the triangle's area: (0,0,0), (0,0,1), (1,0,0) gives (0,1,0) and an area
        // of 0.5.
        const vec3 n = glm::cross(b - a, c - a);
        EXPECT_GT(n.y, 0) << "triangle " << i / 3 << " faces down";
        area += glm::length(n) / 2;
        EXPECT_EQ(tri.areas[i / 3], NavArea::kWalkable);
    }
    for (vec3 v : tri.vertices) {
        // Kept an agent radius (0.4 m, rounded up to cells) off the edges, on the top face.
        EXPECT_LE(std::abs(v.x), 10 - 0.3f) << v.x;
        EXPECT_LE(std::abs(v.z), 10 - 0.3f) << v.z;
        EXPECT_NEAR(v.y, 0, 0.03f);
    }
    // Nearly the whole top, less the strip along the edges.
    EXPECT_GT(area, 18.0f * 18.0f);
    EXPECT_LE(area, 20.0f * 20.0f);
}

// The case names become part of the test names, so they have to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(TileSizes, NavBakeTiles,
                         ::testing::Values(TileCase{"Solo", 0, 1}, TileCase{"Tiles32", 32, 4},
                                           TileCase{"Tiles16", 16, 16}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NavBake, SteepAndLowPlacesAreNotWalkable) {
    NavInputGeometry g = Floor();
    // A 60 degree ramp, and a table whose underside is too low to walk under.
    g.AddMesh(Primitives::Box(vec3(4, 0.2f, 6)),
              glm::rotate(glm::translate(glm::mat4(1), vec3(6, 2, 6)), glm::radians(60.0f), vec3(1, 0, 0)));
    // Centred at 1.1 m and 0.2 m thick, the table has its underside at 1.0 m and its top at 1.2 m.
    AddBox(g, vec3(-6, 1.1f, -6), vec3(4, 0.2f, 4));
    std::optional<NavMeshTiles> tiles = NavMeshBuilder::Bake(g, NavMeshSettings{});
    ASSERT_TRUE(tiles);
    std::unique_ptr<NavMeshData> nav = NavMeshData::Create(*tiles);
    ASSERT_TRUE(nav);
    NavMeshTriangulation tri = nav->Triangulate();
    for (std::size_t i = 0; i < tri.indices.size(); i += 3) {
        // The table reaches 2 m each way from its centre, but only triangle centres within 1.5 m
        // of it count, which leaves room for floor polygons that end near its edge.
        const vec3 c = (tri.vertices[tri.indices[i]] + tri.vertices[tri.indices[i + 1]] +
                        tri.vertices[tri.indices[i + 2]]) / 3.0f;
        // No floor under the table, nothing on the ramp's slope.
        EXPECT_FALSE(c.y < 0.5f && std::abs(c.x + 6) < 1.5f && std::abs(c.z + 6) < 1.5f) << c.x << "," << c.z;
        // Tilted by 60 degrees, the 6 m ramp covers about 1.5 m each way in z, so this region
        // holds all of it and some floor, which the height limit lets through.
        if (std::abs(c.x - 6) < 2.5f && std::abs(c.z - 6) < 3.5f) {
            EXPECT_LT(c.y, 0.5f) << "walkable polygon up the steep ramp at " << c.x << "," << c.z;
        }
    }
    // The table top itself is walkable.
    bool onTable = false;
    for (vec3 v : tri.vertices) onTable |= std::abs(v.y - 1.2f) < 0.03f;
    EXPECT_TRUE(onTable);
}

TEST(NavBake, BadSettingsAndEmptyInput) {
    LogCapture log;
    Log::SetConsoleQuiet(true);
    NavMeshSettings bad;
    // Cells of no size cannot divide an area, and the log has to name the setting at fault.
    bad.cellSize = 0;
    EXPECT_FALSE(NavMeshBuilder::Bake(Floor(), bad));
    EXPECT_TRUE(log.Contains("cellSize"));
    // Having no geometry is not an error: the optional holds a value, and that value is empty.
    std::optional<NavMeshTiles> none = NavMeshBuilder::Bake(NavInputGeometry{}, NavMeshSettings{});
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

// A navigation static scaled far too large must be refused at once, not
// baked for minutes into gigabytes.
TEST(NavBake, AnAreaTooLargeIsRefusedBeforeAnythingIsBaked) {
    // The third case is one single tile 2000 m wide. In the last, a count of tiles or cells would
    // be far beyond the range of an int, so the size has to be judged before such a conversion.
    const struct {
        float size;
        int tileSize;
    } cases[] = {{20000, 64}, {200000, 64}, {2000, 0}, {1e30f, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // A fresh capture for each case, so that a refusal logged by an earlier one cannot pass
        // for this one.
        LogCapture log;
        NavMeshSettings settings;
        settings.tileSize = c.tileSize;
        EXPECT_FALSE(NavMeshBuilder::Bake(Floor(c.size), settings));
        EXPECT_TRUE(log.Contains("navmesh bake refused")) << (log.Lines().empty() ? "" : log.Lines().back());
    }
    EXPECT_TRUE(NavMeshBuilder::Bake(Floor(300), NavMeshSettings{})) << "an area of many tiles still bakes";
}

TEST(NavBake, AnInterruptedBakeStopsAndTheNextBakesWhole) {
    LogCapture log;
    // No bake is running here, so the request has to wait for the next one. That bake must also
    // use it up, or the second call below would stop too.
    NavMeshBuilder::Interrupt();
    EXPECT_FALSE(NavMeshBuilder::Bake(Floor(200), NavMeshSettings{}));
    EXPECT_TRUE(log.Contains("navmesh bake stopped on request"));
    std::optional<NavMeshTiles> whole = NavMeshBuilder::Bake(Floor(200), NavMeshSettings{});
    ASSERT_TRUE(whole);
    EXPECT_FALSE(whole->empty());
}

TEST(NavBake, MirroredMeshStillFacesUp) {
    NavInputGeometry g;
    // Scaling x by -1 leaves the box's shape as it was but reverses the winding of its triangles.
    // Unless the winding is turned back, the top counts as facing down and is not walkable.
    g.AddMesh(Primitives::Box(vec3(10, 1, 10)), glm::scale(glm::translate(glm::mat4(1), vec3(0, -0.5f, 0)), vec3(-1, 1, 1)));
    std::optional<NavMeshTiles> tiles = NavMeshBuilder::Bake(g, NavMeshSettings{});
    ASSERT_TRUE(tiles);
    EXPECT_FALSE(tiles->empty());
}

}  // namespace
}  // namespace sr::test
