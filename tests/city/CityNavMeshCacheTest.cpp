#include "mission/CityFixture.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSystem.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class CityNavMeshCache : public CityFixture {};

// Runs before every other test of the shipping city (a CTest fixture), so
// the city is baked once per run and every other test reads it back.
TEST_F(CityNavMeshCache, TheCityIsBakedOnceAndReadBackFromTheSharedCache) {
    Play("Police", 0);
    NavMeshSystem& nav = w.world().GetSystem<NavMeshSystem>();
    ASSERT_NE(nav.navMesh(), nullptr);
    EXPECT_EQ(nav.recastBakes() + nav.cacheLoads(), 1) << "one bake or one read, never both";
    const int polygons = nav.navMesh()->polygonCount();
    EXPECT_GT(polygons, 1000);

    TestWorld again(SIRENROW_ASSETS);
    RegisterAllTypes(again.types);
    again.world().GetSystem<NavMeshSystem>().SetCacheDirectory(SIRENROW_CITY_NAVMESH_CACHE);
    again.scenes().LoadBuildList();
    again.scenes().LoadSceneNow("GamePlay");
    again.world().MakeCurrent();
    NavMeshSystem& second = again.world().GetSystem<NavMeshSystem>();
    ASSERT_NE(second.navMesh(), nullptr);
    EXPECT_EQ(second.recastBakes(), 0);
    EXPECT_EQ(second.cacheLoads(), 1);
    EXPECT_EQ(second.navMesh()->polygonCount(), polygons);
}

}  // namespace
}  // namespace sr::test
