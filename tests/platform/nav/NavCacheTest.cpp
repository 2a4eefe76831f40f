/*
 * Checks that a navmesh once baked is read back from disk for the same input, and that a bad cache
 * costs a rebake but not the navmesh. Each run builds a new world, points its NavMeshSystem at a
 * cache directory and reads off the bake and load counters, so state passes from run to run
 * through the files. Most tests are therefore sequences: bake, change the input or damage the
 * file, bake again, compare the counters. The file's path follows from geometry and settings,
 * which lets a test find, damage or block it.
 */
#include "NavTestWorld.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"

#include <DetourNavMesh.h>

#include <fstream>
#include <limits>
#include <functional>

namespace sr::test {
namespace {

namespace fs = std::filesystem;

// Each bake runs in a world of its own, as a later run of the game would.
class NavCacheTest : public ::testing::Test {
protected:
    // A bake shows up as 1 and 0 in the first two fields, a read from disk as 0 and 1.
    struct Run {
        int recastBakes;
        int cacheLoads;
        std::size_t triangles;
        bool warned;
    };

    // Uses the fixture's own directory, so successive calls within one test share a cache.
    Run BakeIn(const NavInputGeometry& geometry, const NavMeshSettings& settings = {}) {
        return BakeWithCacheIn(dir.path(), geometry, settings);
    }
    Run BakeWithCacheIn(const fs::path& cache, const NavInputGeometry& geometry, const NavMeshSettings& settings = {}) {
        TestWorld tw;
        RegisterNavTypes(tw.types);
        tw.world().MakeCurrent();
        NavMeshSystem& nav = tw.world().GetSystem<NavMeshSystem>();
        // Directory and settings go in ahead of the geometry, so that the bake it leads to already
        // uses both.
        nav.SetCacheDirectory(cache);
        nav.SetSettings(settings);
        nav.UseGeometry(geometry);
        // Taken ahead of the return statement, whose values are read from left to right: a mesh
        // built no sooner than this call is still counted by the two counters.
        const std::size_t triangles = NavMesh::CalculateTriangulation().indices.size() / 3;
        // The last field rests on the log's wording: the cache's warnings have to keep these
        // words, and a sound load must not log them.
        return {nav.recastBakes(), nav.cacheLoads(), triangles, tw.log.Contains("navmesh cache")};
    }

    // Works from the key alone, so it can also name a file that does not exist yet.
    fs::path CacheFile(const NavInputGeometry& geometry, const NavMeshSettings& settings = {}) const {
        return NavMeshCache(dir.path()).PathOf(NavMeshCache::KeyOf(geometry, settings));
    }

    TempDir dir{"sirenrow-navcache"};
};

TEST_F(NavCacheTest, SecondBakeOfTheSameInputComesFromDisk) {
    const NavInputGeometry geometry = FloorWithWall();
    Run first = BakeIn(geometry);
    EXPECT_EQ(first.recastBakes, 1);
    EXPECT_EQ(first.cacheLoads, 0);
    EXPECT_TRUE(fs::is_regular_file(CacheFile(geometry)));
    ASSERT_GT(first.triangles, 0u);

    // Same directory but a new world, so the mesh has to come from the file.
    Run second = BakeIn(geometry);
    EXPECT_EQ(second.recastBakes, 0);
    EXPECT_EQ(second.cacheLoads, 1);
    EXPECT_EQ(second.triangles, first.triangles);
    EXPECT_FALSE(second.warned);
}

// The build bakes the shipped scenes ahead; a player whose own cache has
// no bake of the same input reads that one, and a bake of anything else
// goes to the player's cache, never beside the program.
TEST_F(NavCacheTest, ABakeShippedWithTheGameIsReadWhenThePlayersCacheHasNone) {
    const NavInputGeometry shippedGeometry = FloorWithWall();
    const Run built = BakeIn(shippedGeometry);
    ASSERT_EQ(built.recastBakes, 1);
    // The shipped directory is static and would outlive this test. The destructor clears it even
    // when a failed ASSERT returns early, so later tests do not read from a directory that was
    // meant for this one.
    struct Unship {
        ~Unship() { NavMeshSystem::SetShippedCacheDirectory({}); }
    } unship;
    NavMeshSystem::SetShippedCacheDirectory(dir.path());
    TempDir player{"sirenrow-navcache-player"};
    auto filesIn = [](const fs::path& d) {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(d)) ++n;
        return n;
    };
    // Counted ahead of the player's runs, to show at the end that they wrote nothing here.
    const std::size_t shippedFiles = filesIn(dir.path());

    const Run first = BakeWithCacheIn(player.path(), shippedGeometry);
    EXPECT_EQ(first.recastBakes, 0);
    EXPECT_EQ(first.cacheLoads, 1);
    EXPECT_EQ(first.triangles, built.triangles);
    EXPECT_FALSE(first.warned);

    const Run other = BakeWithCacheIn(player.path(), Floor());
    EXPECT_EQ(other.recastBakes, 1);
    // One file, not two: the bake of Floor() was saved here, while the one read from the shipped
    // directory was not copied over.
    EXPECT_EQ(filesIn(player.path()), 1u);
    EXPECT_EQ(filesIn(dir.path()), shippedFiles);
}

TEST_F(NavCacheTest, ChangedGeometryOrSettingsBakeAgain) {
    const NavInputGeometry base = Floor();
    BakeIn(base);
    NavInputGeometry moved = base;
    // Moving one vertex by a centimetre has to be enough to change the key.
    moved.vertices[0].x += 0.01f;
    NavInputGeometry more = base;
    AddBox(more, vec3(3, 0.5f, 3), vec3(1));
    NavInputGeometry road = base;
    road.SetArea(0, 1);
    NavMeshSettings wider;
    wider.agentRadius = 0.6f;
    NavMeshSettings solo;
    solo.tileSize = 0;
    // The entries hold calls, not results, so that each can be run twice below: once to bake and
    // once to load.
    const std::pair<const char*, std::function<Run()>> changes[] = {
        {"a vertex moved", [&] { return BakeIn(moved); }},
        {"a box added", [&] { return BakeIn(more); }},
        {"another area", [&] { return BakeIn(road); }},
        {"a wider agent", [&] { return BakeIn(base, wider); }},
        {"one tile", [&] { return BakeIn(base, solo); }},
    };
    for (const auto& [what, bake] : changes) {
        SCOPED_TRACE(what);
        Run run = bake();
        EXPECT_EQ(run.recastBakes, 1);
        EXPECT_EQ(run.cacheLoads, 0);
        // Baked once, then read back.
        EXPECT_EQ(bake().cacheLoads, 1);
    }
    // The five variants were saved beside the first bake and did not overwrite it. That makes six
    // files, so this holds as long as the cache keeps at least six.
    EXPECT_EQ(BakeIn(base).cacheLoads, 1);
}

TEST_F(NavCacheTest, DamagedFileIsIgnoredWithAWarningAndReplaced) {
    const NavInputGeometry geometry = Floor();
    const fs::path file = CacheFile(geometry);
    // The last entry changes one byte 40 bytes before the end; XOR with a non-zero value alters it
    // whatever it was, and the file keeps its length.
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"cut short", [&] { fs::resize_file(file, fs::file_size(file) / 2); }},
        {"empty", [&] { fs::resize_file(file, 0); }},
        {"not a cache file", [&] { std::ofstream(file, std::ios::trunc) << "{\"hello\": 1}"; }},
        {"a byte flipped", [&] {
             std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
             f.seekg(static_cast<std::streamoff>(fs::file_size(file) - 40));
             char c = 0;
             f.read(&c, 1);
             // A file stream has one position for reading and writing. The read moved it on by a
             // byte, and the standard asks for a seek between a read and a write.
             f.seekp(static_cast<std::streamoff>(fs::file_size(file) - 40));
             c = static_cast<char>(c ^ 0x5a);
             f.write(&c, 1);
         }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        // On the first pass this bakes; on later ones it loads the file that the pass before put
        // right. Each damage thus starts from a sound file.
        BakeIn(geometry);
        ASSERT_TRUE(fs::is_regular_file(file));
        damage();
        Run run = BakeIn(geometry);
        EXPECT_TRUE(run.warned);
        EXPECT_EQ(run.recastBakes, 1);
        EXPECT_GT(run.triangles, 0u);
        // The rebake replaced the file.
        Run again = BakeIn(geometry);
        EXPECT_EQ(again.cacheLoads, 1);
        EXPECT_FALSE(again.warned);
    }
}

// Tiles altered and the file's checksum made to fit again, as a hand-edit or
// a hostile file would: every count and index is checked before Detour
// links a tile in, and the file is baked again and replaced.
TEST_F(NavCacheTest, TilesThatDoNotHoldTogetherAreRebakedAndReplaced) {
    const NavInputGeometry geometry = FloorWithWall();
    const NavMeshCache::Key key = NavMeshCache::KeyOf(geometry, {});
    // A tile's bytes begin with its header, so the alterations below write straight into the
    // tile's own data through these pointers.
    auto header = [](std::vector<unsigned char>& tile) { return reinterpret_cast<dtMeshHeader*>(tile.data()); };
    // Detour lays the vertices out after the header, then the polygons.
    auto firstPoly = [&](std::vector<unsigned char>& tile) {
        // A vertex is three floats, or 12 bytes: with 10 vertices the polygons start 120 bytes
        // after the header.
        const std::size_t at = sizeof(dtMeshHeader) + sizeof(float) * 3 * static_cast<std::size_t>(header(tile)->vertCount);
        return reinterpret_cast<dtPoly*>(tile.data() + at);
    };
    // Each entry breaks one thing. 0xfff0 is vertex 65520, 40 corners are more than the 6 that a
    // Detour polygon has room for, and one polygon more makes the counts ask for more bytes than
    // there are. The last is NaN, for which every ordered comparison is false, so a check that
    // rejects values "greater than" a limit would let it pass.
    const std::pair<const char*, std::function<void(std::vector<unsigned char>&)>> alterations[] = {
        {"a corner on no vertex", [&](auto& tile) { firstPoly(tile)->verts[1] = 0xfff0; }},
        {"a neighbour that is not there", [&](auto& tile) { firstPoly(tile)->neis[0] = 0x7ff0; }},
        {"an edge facing no side", [&](auto& tile) { firstPoly(tile)->neis[0] = DT_EXT_LINK | 0x20; }},
        {"too many corners", [&](auto& tile) { firstPoly(tile)->vertCount = 40; }},
        {"more polygons than the data", [&](auto& tile) { header(tile)->polyCount += 1; }},
        {"a negative vertex count", [&](auto& tile) { header(tile)->vertCount = -5; }},
        {"no links", [&](auto& tile) { header(tile)->maxLinkCount = 0; }},
        {"huge detail", [&](auto& tile) { header(tile)->detailTriCount = 0x7fffffff; }},
        {"a bounds of no number", [&](auto& tile) { header(tile)->bmin[0] = std::numeric_limits<float>::quiet_NaN(); }},
    };
    BakeIn(geometry);
    // Loaded through the cache itself, which shows that the file is good before copies of it are
    // altered.
    const std::optional<NavMeshTiles> sound = NavMeshCache(dir.path()).Load(key);
    ASSERT_TRUE(sound && !sound->tiles.empty());
    for (const auto& [what, alter] : alterations) {
        SCOPED_TRACE(what);
        // A copy, so that one alteration does not add to the next.
        NavMeshTiles altered = *sound;
        alter(altered.tiles.front());
        // Save writes the altered tiles as a regular cache file under the same key, so what has to
        // catch them is the check of their content. One altered tile is enough to have the whole
        // navmesh baked again.
        ASSERT_TRUE(NavMeshCache(dir.path()).Save(key, altered));
        Run run = BakeIn(geometry);
        EXPECT_TRUE(run.warned);
        EXPECT_EQ(run.recastBakes, 1);
        EXPECT_GT(run.triangles, 0u);
        Run again = BakeIn(geometry);
        EXPECT_EQ(again.cacheLoads, 1) << "the rebake replaced the file";
        EXPECT_FALSE(again.warned);
    }
}

TEST_F(NavCacheTest, ADirectoryWhereTheFileShouldBeIsBakedAround) {
    const NavInputGeometry geometry = Floor();
    // The inner directory keeps the blocking one from being empty, so a plain remove cannot clear
    // it away.
    fs::create_directories(CacheFile(geometry) / "in the way");
    Run run = BakeIn(geometry);
    EXPECT_TRUE(run.warned);
    EXPECT_EQ(run.recastBakes, 1);
    EXPECT_GT(run.triangles, 0u);
    EXPECT_TRUE(fs::is_directory(CacheFile(geometry) / "in the way")) << "what is not ours stays";
}

TEST_F(NavCacheTest, OnlyTheMostRecentlyUsedBakesAreKept) {
    // The box moves 1 m per step, from x = -4 to x = 7, which gives twelve inputs with different
    // keys.
    auto variant = [](int i) {
        NavInputGeometry g = Floor(12);
        AddBox(g, vec3(static_cast<float>(i) - 4, 0.5f, 0), vec3(0.5f));
        return g;
    };
    const NavInputGeometry favourite = variant(0);
    BakeIn(favourite);
    for (int i = 1; i < 12; ++i) {
        BakeIn(variant(i));
        // Used again all along: it never becomes the least recently used.
        EXPECT_EQ(BakeIn(favourite).cacheLoads, 1);
    }
    std::size_t files = 0;
    // Counts the .bin files and passes over whatever else may lie in the directory.
    for (const auto& e : fs::directory_iterator(dir.path())) files += e.path().extension() == ".bin";
    EXPECT_EQ(files, NavMeshCache::kKeptFiles);
    EXPECT_TRUE(fs::exists(CacheFile(favourite)));
    EXPECT_TRUE(fs::exists(CacheFile(variant(11))));
    // The uses ran 0, 1, 0, 2, 0 and so on up to 11, 0, so variant 1 is the one left unused the
    // longest and goes first. This needs kKeptFiles to be below 12, the number of variants.
    EXPECT_FALSE(fs::exists(CacheFile(variant(1))));
}

TEST_F(NavCacheTest, UnwritableDirectoryStillBakes) {
    // A regular file stands where the directory should be, so nothing can be created beneath it.
    // Unlike a permission bit, this also holds for a privileged user.
    const fs::path blocked = dir.path() / "file-not-dir";
    std::ofstream(blocked) << "x";
    TestWorld tw;
    RegisterNavTypes(tw.types);
    tw.world().MakeCurrent();
    NavMeshSystem& nav = tw.world().GetSystem<NavMeshSystem>();
    nav.SetCacheDirectory(blocked);
    nav.UseGeometry(Floor());
    EXPECT_NE(nav.navMesh(), nullptr);
    EXPECT_TRUE(tw.log.Contains("cannot be written"));
}

}  // namespace
}  // namespace sr::test
