/*
 * Checks RendererPoses, which holds a world matrix and world bounds for each mesh renderer of a
 * scene, against the same values worked out directly from the transforms. Update fills the poses
 * from the RenderScene; they are then read by index or passed to DrawList::Gather. The indices
 * follow the scene's renderer list, so Update has to run again after objects move, appear or go
 * away, before the poses are used.
 */
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/RendererPoses.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

// Matrices are indexed column first, as glm stores them, so the translation is in column 3.
void ExpectSame(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << ", row " << r;
}

// The tolerance is wider than for matrices, since corners are products and sums of their entries.
void ExpectSame(const Bounds& a, const Bounds& b) {
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(a.min[axis], b.min[axis], 1e-3f) << "axis " << axis;
        EXPECT_NEAR(a.max[axis], b.max[axis], 1e-3f) << "axis " << axis;
    }
}

class RendererPosesTest : public ::testing::Test {
protected:
    RendererPosesTest() { RegisterRenderTypes(w.types); }

    // Without a mesh the object gets no renderer and matters only as a parent. The local values
    // are set after parenting, so they are relative to the parent whatever SetParent did to them.
    GameObject& Add(const char* name, GameObject* parent, vec3 position, vec3 degrees = vec3(0), vec3 scale = vec3(1),
                    const char* mesh = nullptr) {
        GameObject& o = w.world().CreateGameObject(name);
        if (parent) o.SetParent(parent, false);
        o.transform().SetLocalPosition(position);
        o.transform().SetLocalEulerAngles(degrees);
        o.transform().SetLocalScale(scale);
        if (mesh) o.AddComponent<MeshRenderer>()->SetMesh(mesh);
        return o;
    }

    // Every renderer's matrix and bounds as they would be worked out alone.
    void ExpectEveryRendererPlaced(const RendererPoses& poses) {
        const std::vector<MeshRenderer*>& renderers = w.world().GetSystem<RenderScene>().meshRenderers();
        // Stops this helper on a size mismatch, before the loop could index past the end of the
        // poses.
        ASSERT_EQ(poses.size(), renderers.size());
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            SCOPED_TRACE(renderers[i]->gameObject().name);
            const glm::mat4 model = renderers[i]->transform().localToWorldMatrix();
            ExpectSame(poses.model(i), model);
            ExpectSame(poses.bounds(i), Frustum::TransformBounds(renderers[i]->meshData().bounds, model));
        }
    }

    TestWorld w;
};

// Siblings one after another share their parent's lookup; here the order is
// broken on purpose (a renderer of another parent between two siblings, one
// with no parent, a removal that moves the last renderer into its place), and
// every renderer must still stand where it is, frame after frame.
TEST_F(RendererPosesTest, PlacesEveryRendererUnderItsParentsInAnyOrderAndFollowsMoves) {
    GameObject& block = Add("Block", nullptr, {60, 0, -120}, {0, 90, 0});
    // The uneven scale matters: the roof is turned 30 degrees beneath it, which shears its world
    // matrix, so combining separate positions, rotations and scales would go wrong. The wall shows
    // the chain: the block's 90 degree turn takes (10, 0, 5) to (5, 0, -10), which puts the house
    // at (65, 0, -130), and 0.5 x 6 lifts the wall to y 3.
    GameObject& house = Add("House", &block, {10, 0, 5}, {0, 0, 0}, {8, 6, 10});
    GameObject& car = Add("Car", nullptr, {-3, 0, 7}, {0, 30, 0});
    Add("Wall", &house, {0, 0.5f, 0}, {0, 0, 0}, {1, 1, 1}, "box");
    Add("Wheel", &car, {0.8f, 0.35f, 1.3f}, {0, 0, 90}, {0.7f, 0.2f, 0.7f}, "cylinder");
    Add("Roof", &house, {0, 1.1f, 0}, {0, 0, 30}, {1, 0.2f, 1}, "wedge");
    Add("Lamp", nullptr, {4, 2, 4}, {0, 0, 0}, {0.3f, 4, 0.3f}, "cylinder");
    GameObject& door = Add("Door", &house, {0.5f, 0.2f, 0}, {0, 0, 0}, {0.1f, 0.4f, 0.2f}, "box");
    Add("Body", &car, {0, 0.8f, 0}, {0, 0, 0}, {1.9f, 1, 4.2f}, "box");

    RendererPoses poses;
    poses.Update(w.world().GetSystem<RenderScene>());
    ExpectEveryRendererPlaced(poses);

    // Only parents are moved, so the renderers' own local values stay as they were and the change
    // has to arrive through the hierarchy, for the walls from two levels up.
    block.transform().SetLocalPosition(vec3(-200, 3, 40));
    car.transform().SetLocalEulerAngles(vec3(0, -120, 0));
    w.world().Destroy(&door);
    w.Step();
    // The same poses object is reused, so it must also shrink, from six entries to five.
    poses.Update(w.world().GetSystem<RenderScene>());
    ExpectEveryRendererPlaced(poses);
}

// The renderer gathers each view from the frame's shared poses: what it
// sees must be what a gather working every matrix out itself sees.
TEST_F(RendererPosesTest, AGatherFromThePosesSeesWhatAGatherOnItsOwnSees) {
    GameObject& street = Add("Street", nullptr, {0, 0, 40}, {0, 20, 0});
    // Four columns 14 apart by three rows 30 apart: shop 5 gets x = 1 x 14 - 21 = -7 and z = 1 x
    // 30 - 30 = 0. The farthest row lies around the plane at z 60, so some of its renderers are
    // culled.
    for (int i = 0; i < 12; ++i) {
        GameObject& shop = Add("Shop", &street, {float(i % 4) * 14 - 21, 0, float(i / 4) * 30 - 30});
        Add("Front", &shop, {0, 3, 0}, {0, 0, 0}, {9, 6, 8}, "box");
        Add("Sign", &shop, {0, 6.5f, 4.2f}, {0, 0, 0}, {3, 1, 0.2f}, "box");
    }
    const RenderScene& scene = w.world().GetSystem<RenderScene>();
    const FrustumPlanes planes = {Plane{{1, 0, 0}, 30}, Plane{{-1, 0, 0}, 30}, Plane{{0, 1, 0}, 50},
                                  Plane{{0, -1, 0}, 50}, Plane{{0, 0, 1}, 0},  Plane{{0, 0, -1}, 60}};
    RendererPoses poses;
    poses.Update(scene);
    DrawList shared, alone;
    shared.Gather(scene, planes, DrawList::Pass::Main, vec3(0, 2, 0), DrawList::Detail{}, &poses);
    alone.Gather(scene, planes, DrawList::Pass::Main, vec3(0, 2, 0));
    // Keeps the comparison meaningful: with nothing visible or nothing culled, equal counts would
    // prove little.
    EXPECT_GT(alone.visible(), 0);
    EXPECT_GT(alone.culled(), 0);
    EXPECT_EQ(shared.visible(), alone.visible());
    EXPECT_EQ(shared.culled(), alone.culled());
    // Sizes are asserted before indexing; batches and instances are then compared in order, so
    // both gathers must also sort alike.
    ASSERT_EQ(shared.batches().size(), alone.batches().size());
    for (std::size_t b = 0; b < alone.batches().size(); ++b) {
        ASSERT_EQ(shared.batches()[b].instances.size(), alone.batches()[b].instances.size());
        for (std::size_t i = 0; i < alone.batches()[b].instances.size(); ++i)
            ExpectSame(shared.batches()[b].instances[i].model, alone.batches()[b].instances[i].model);
    }
}

}  // namespace
}  // namespace sr::test
