/*
 * Loads scene files and checks which of their objects end up in the navmesh, and in what shape.
 * Loading does not bake; the first query does, and later queries on the same scene reuse that
 * mesh, which recastBakes() confirms. Tables of probes ask whether walkable ground lies near
 * chosen points, and path lengths show whether something stands in the way. Some tests skip the
 * bake and look at what NavSceneGeometry gathers.
 */
#include "NavTestWorld.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshCache.h"
#include "platform/nav/NavSceneGeometry.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"

namespace sr::test {
namespace {

// Gives 0 for an empty path, so a check for a minimum length also fails when no path was found.
float PathLength(const std::vector<vec3>& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    return length;
}

// Whether the walkable mesh lies within `reach` of a point.
struct Probe {
    const char* what;
    vec3 point;
    // A small reach asks about the spot itself, a larger one about its surroundings.
    float reach;
    bool found;
};

// Uses expectations, not assertions, so one wrong probe does not hide the others.
void ExpectSamples(const std::vector<Probe>& probes) {
    for (const Probe& p : probes) {
        SCOPED_TRACE(p.what);
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition(p.point, hit, p.reach, 1), p.found);
    }
}

// Asks the navmesh from Awake, while the rest of its scene is still being
// switched on, as a spawner picking its first spots would.
class SampleOnAwake : public Component {
public:
    static constexpr std::string_view kTypeName = "SampleOnAwake";
    static void Reflect(TypeBuilder<SampleOnAwake>&) {}
    // The answer is kept in members because the test can look at it only once the load has
    // finished.
    void Awake() override { found = NavMesh::SamplePosition(vec3(8, 0, 8), hit, 0.5f, 1); }
    bool found = false;
    NavMeshHit hit;
};

class NavSceneTest : public NavWorldTest {
protected:
    // The scene files name these component types, so they are registered before a test loads
    // anything. The base fixture has already added the navigation types.
    NavSceneTest() {
        RegisterRenderTypes(tw.types);
        RegisterPhysicsTypes(tw.types);
        tw.Register<SampleOnAwake>();
    }
};

TEST_F(NavSceneTest, BakesTheNavigationStaticObjectsOfTheLoadedScene) {
    tw.Load("nav/block.json");
    EXPECT_EQ(nav().recastBakes(), 0);  // nothing asked yet
    // The two kiosk probes share one point: with 0.3 m of reach nothing is found inside, with 1.5
    // m the ground beside it is.
    const std::vector<Probe> probes = {
        {"open ground", vec3(-5, 0, 6), 0.3f, true},
        {"inside the kiosk, a child of a marked object", vec3(-6, 0, -3), 0.3f, false},
        {"beside the kiosk", vec3(-6, 0, -3), 1.5f, true},
        {"under the crate, which is not static", vec3(5, 0, 5), 0.3f, true},
        {"on the stage, whose marker is off", vec3(6, 1.0f, -6), 0.3f, false},
        {"under the stage", vec3(6, 0, -6), 0.3f, true},
        {"past the ground's edge", vec3(12, 0, 0), 1, false},
    };
    ExpectSamples(probes);
    EXPECT_EQ(nav().recastBakes(), 1);
    // The wall sends the way from one side to the other round its end.
    EXPECT_GT(PathLength(NavMesh::CalculatePath(vec3(-3, 0, 4), vec3(3, 0, 4), 1)), 20);

    // The agent comes from the scene file with its speed already set. Ten seconds at 6 m/s allow
    // up to 60 m of walking.
    NavMeshAgent* walker = tw.Find("/Walker").GetComponent<NavMeshAgent>();
    ASSERT_NE(walker, nullptr);
    EXPECT_FLOAT_EQ(walker->speed, 6);
    ASSERT_TRUE(walker->SetDestination(vec3(3, 0, 4)));
    tw.StepSeconds(10);
    // The path is still held on arrival, so reaching the goal shows in the remaining distance and
    // not in a lost path.
    EXPECT_TRUE(walker->hasPath());
    EXPECT_LE(walker->remainingDistance(), 0.25f);
    EXPECT_EQ(nav().recastBakes(), 1);
}

TEST_F(NavSceneTest, CollidersGiveTheirShapes) {
    tw.Load("nav/colliders.json");
    // Blocked spots are paired with open ones a little further out, which pins down the size of a
    // shape as well as its presence. The sphere, for one, blocks z = 7.6 but leaves 8.5 free.
    const std::vector<Probe> probes = {
        {"ground box", vec3(-10, 0, 0), 0.3f, true},
        {"beside the sphere's box", vec3(6, 0, 7.6f), 0.3f, false},
        {"past it", vec3(6, 0, 8.5f), 0.3f, true},
        {"under the lying capsule", vec3(-6, 0, 7), 0.3f, false},
        {"past its end", vec3(-6, 0, 3), 0.3f, true},
        {"in the trigger zone", vec3(-6, 0, -6), 0.3f, true},
        {"on the inline mesh deck", vec3(5, 1, -5), 0.3f, true},
        {"under the deck", vec3(5, 0, -5), 0.3f, false},
        {"on the sign's plane, which its collider replaces", vec3(0, 5, 3), 0.3f, false},
    };
    ExpectSamples(probes);
}

// Neither the roof nor the ground inside may be walkable, yet the block has to stay solid.
// Straight across it is 9 m, from x = -4.5 to 4.5, so a path longer than 10 m must have gone
// round.
TEST_F(NavSceneTest, AnObstacleOnlyMarkerBlocksWithoutBeingWalkedOn) {
    tw.Load("nav/rooftops.json");
    const std::vector<Probe> probes = {
        {"the street", vec3(5, 0, -5), 0.3f, true},
        {"the plaza, a low walkable deck", vec3(8, 0.2f, 8), 0.3f, true},
        {"the block's roof", vec3(0, 4, 0), 0.3f, false},
        {"the ground inside the block", vec3(0, 0, 0), 0.3f, false},
        {"the shed's roof, from its mesh", vec3(-8, 2, 8), 0.3f, false},
        {"the ground inside the shed", vec3(-8, 0, 8), 0.3f, false},
        {"the terrace, marked walkable again below", vec3(-8, 2, -8), 0.3f, true},
    };
    ExpectSamples(probes);
    // Still in the way: the path from one side of the block to the other goes round it.
    EXPECT_GT(PathLength(NavMesh::CalculatePath(vec3(-4.5f, 0, 0), vec3(4.5f, 0, 0), 1)), 10);
}

TEST_F(NavSceneTest, AMarkerWithoutRenderersBakesOnlyColliders) {
    tw.Load("nav/canopies.json");
    // The first and last probes mirror each other in x; how the canopy was marked decides whether
    // the ground below stays walkable.
    const std::vector<Probe> probes = {
        {"under a canopy left out, beside its trunk", vec3(-4, 0, 1.5f), 0.3f, true},
        {"at that trunk", vec3(-6, 0, 0), 0.3f, false},
        {"under a canopy baked as an obstacle", vec3(4, 0, 1.5f), 0.3f, false},
    };
    ExpectSamples(probes);
}

TEST_F(NavSceneTest, AMovingBodyIsBakedWhereItStoodWhenItsMarkerCameOn) {
    tw.Load("nav/parked.json");
    // Equal keys stand for equal geometry, so comparing them before and after the fall shows
    // whether the body's movement leaks into the bake.
    const NavMeshCache::Key before = NavMeshCache::KeyOf(NavSceneGeometry::Collect(tw.world()), {});
    GameObject& box = tw.Find("/Parked Box");
    tw.StepSeconds(1);
    // The body has to be down before the keys are compared, or equal keys would say little.
    ASSERT_LT(box.transform().position().y, 1) << "the body settles on the ground";
    EXPECT_EQ(NavMeshCache::KeyOf(NavSceneGeometry::Collect(tw.world()), {}), before)
        << "the navmesh would follow the body and miss its cache";
    ExpectSamples({{"where it stands", vec3(4, 0, 2), 0.3f, false}, {"beside it", vec3(-4, 0, 2), 0.3f, true}});
}

TEST_F(NavSceneTest, ASceneChangeBakesTheNewScene) {
    tw.Load("nav/block.json");
    EXPECT_GT(PathLength(NavMesh::CalculatePath(vec3(-3, 0, 4), vec3(3, 0, 4), 1)), 20);
    tw.Load("nav/square.json");
    // The same two points are now 6 m apart in a straight line, so a mesh left over from the first
    // scene, with its detour, would fail.
    EXPECT_NEAR(PathLength(NavMesh::CalculatePath(vec3(-3, 0, 4), vec3(3, 0, 4), 1)), 6, 0.1f);
    EXPECT_EQ(nav().recastBakes(), 2);
}

TEST_F(NavSceneTest, AQueryDuringTheLoadSeesTheWholeScene) {
    tw.Load("nav/awake.json");
    const auto* probe = tw.Find("/Spawner").GetComponent<SampleOnAwake>();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(probe->found);
    tw.Step();
    // One bake in all: the query from Awake did not bake a half-loaded scene that had to be redone
    // afterwards.
    EXPECT_EQ(nav().recastBakes(), 1);
}

TEST_F(NavSceneTest, ShapesComeInWorldSpace) {
    tw.Load("nav/block.json");
    NavInputGeometry wall;
    // Collects a single object, which is itself a child. The expected bounds are world
    // coordinates.
    NavSceneGeometry::AddObject(tw.Find("/Buildings/Wall"), wall);
    ASSERT_FALSE(wall.empty());
    const Bounds b = wall.bounds();
    EXPECT_NEAR(b.min.x, -0.2f, 1e-4f);
    EXPECT_NEAR(b.max.x, 0.2f, 1e-4f);
    EXPECT_NEAR(b.min.z, -8, 1e-4f);
    EXPECT_NEAR(b.max.z, 10, 1e-4f);
    EXPECT_NEAR(b.max.y, 3, 1e-4f);
}

}  // namespace
}  // namespace sr::test
