#include "platform/core/DataError.h"
#include "platform/geometry/MeshLibrary.h"
#include "platform/render/DrawList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderScene.h"
#include "platform/render/RenderTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() { RegisterRenderTypes(w.types); }

    MeshRenderer& Add(const char* mesh, vec3 position, Material material = Material::Standard) {
        GameObject& o = w.world().CreateGameObject(mesh);
        o.transform().SetLocalPosition(position);
        auto* r = o.AddComponent<MeshRenderer>();
        r->SetMesh(mesh);
        r->material = material;
        return *r;
    }

    // Everything with z in 0..100 and |x|, |y| below 50.
    FrustumPlanes Slab() const {
        // Inside means dot(normal, p) + distance >= 0, so the last plane reads 100 - z >= 0. Tests
        // replace entries 4 and 5 to move the near and far ends.
        return {Plane{{1, 0, 0}, 50}, Plane{{-1, 0, 0}, 50}, Plane{{0, 1, 0}, 50},
                Plane{{0, -1, 0}, 50}, Plane{{0, 0, 1}, 0},  Plane{{0, 0, -1}, 100}};
    }

    TestWorld w;
};

TEST_F(DrawListTest, GroupsVisibleObjectsByMeshAndMaterial) {
    for (int i = 0; i < 3; ++i) Add("box", {float(i) * 3, 0, 10});
    Add("box", {0, 0, -10});  // behind
    Add("box", {0, 0, 20}, Material::Windows);
    Add("car", {5, 0, 30});
    MeshRenderer& faded = Add("box", {0, 0, 40});
    faded.opacity = 0.5f;
    MeshRenderer& far = Add("box", {0, 0, 60});
    far.opacity = 0.25f;
    Add("box", {0, 0, 50}).gameObject().SetActive(false);
    Add("box", {0, 0, 50}).opacity = 0;  // faded out completely: not drawn at all

    DrawList list;
    list.Gather(w.world().GetSystem<RenderScene>(), Slab(), DrawList::Pass::Main, vec3(0));
    // Three plain boxes, the windows box, the car and the two faded boxes make 7. Only the box
    // behind counts as culled; the inactive and the fully faded one appear in neither number.
    EXPECT_EQ(list.visible(), 7);
    EXPECT_EQ(list.culled(), 1);
    ASSERT_EQ(list.batches().size(), 4u);
    const DrawBatch& boxes = list.batches()[0];
    EXPECT_EQ(boxes.instances.size(), 3u);
    EXPECT_EQ(boxes.material, Material::Standard);
    EXPECT_EQ(list.batches()[1].material, Material::Windows);
    const DrawBatch& blended = list.batches()[3];
    ASSERT_TRUE(blended.blended) << "blended objects draw last";
    ASSERT_EQ(blended.instances.size(), 2u);
    // Column 3 of the model matrix holds the translation. The box at 60 was added after the one at
    // 40, so this order comes from sorting, not from creation.
    EXPECT_FLOAT_EQ(blended.instances[0].model[3].z, 60) << "far to near";
    EXPECT_FLOAT_EQ(blended.instances[0].color.a, 0.25f);

    // The shadow pass takes only opaque casters.
    list.Gather(w.world().GetSystem<RenderScene>(), Slab(), DrawList::Pass::ShadowCasters, vec3(0));
    // The 7 from before less the two faded boxes.
    EXPECT_EQ(list.visible(), 5);
    for (const DrawBatch& b : list.batches()) EXPECT_FALSE(b.blended);
}

// Past the shadows' reach a pixel is lit the same without a lookup: what
// lies wholly beyond it (by view depth, its nearest point) is batched apart,
// and nothing that reaches into the shadows or blends is.
TEST_F(DrawListTest, KeepsWhatLiesWhollyPastTheShadowsInBatchesOfItsOwn) {
    Add("box", {0, 0, 20});
    Add("box", {0, 0, 44.6f});                                           // reaches back to 44.1
    Add("box", {3, 0, 46});                                              // from 45.5 on
    Add("box", {-40, 0, 47}).transform().SetLocalScale(vec3(1, 1, 10));    // far to the side, but from 42 on
    Add("box", {0, 0, 80}, Material::Windows);
    Add("box", {0, 0, 90}).opacity = 0.5f;
    const RenderScene& scene = w.world().GetSystem<RenderScene>();
    const FrustumPlanes wide = {Plane{{1, 0, 0}, 60}, Plane{{-1, 0, 0}, 60}, Plane{{0, 1, 0}, 50},
                                Plane{{0, -1, 0}, 50}, Plane{{0, 0, 1}, 0},  Plane{{0, 0, -1}, 100}};
    DrawList::Detail detail;
    detail.shadowDepth = 45;
    detail.forward = vec3(0, 0, 1);
    DrawList list;
    list.Gather(scene, wide, DrawList::Pass::Main, vec3(0), detail);
    EXPECT_EQ(list.visible(), 6);
    std::vector<std::pair<std::size_t, bool>> standard, windows;
    for (const DrawBatch& b : list.batches()) {
        if (b.blended) {
            EXPECT_FALSE(b.pastShadows) << "blended objects keep their one batch";
            EXPECT_EQ(&b, &list.batches().back()) << "and still draw last";
        } else {
            (b.material == Material::Windows ? windows : standard).push_back({b.instances.size(), b.pastShadows});
        }
    }
    EXPECT_EQ(standard, (std::vector<std::pair<std::size_t, bool>>{{3, false}, {1, true}}));
    EXPECT_EQ(windows, (std::vector<std::pair<std::size_t, bool>>{{1, true}}));

    // Without a shadow depth (no shadows at this level) and for the casters' pass, nothing is split.
    list.Gather(scene, wide, DrawList::Pass::Main, vec3(0));
    for (const DrawBatch& b : list.batches()) EXPECT_FALSE(b.pastShadows);
    list.Gather(scene, wide, DrawList::Pass::ShadowCasters, vec3(0), detail);
    for (const DrawBatch& b : list.batches()) EXPECT_FALSE(b.pastShadows);
}

TEST_F(DrawListTest, LeavesOutWhatIsTooSmallForItsDistance) {
    // A 1 m box (diagonal 1.73 m) at each distance, and a 20 m tall one far
    // off; a long wall beside the eye counts by its nearest point.
    for (float z : {5.0f, 30.0f, 90.0f}) Add("box", {0, 0, z});
    Add("box", {10, 0, 95}).transform().SetLocalScale(vec3(1, 20, 1));
    Add("box", {-20, 0, 50}).transform().SetLocalScale(vec3(1, 3, 100));
    const RenderScene& scene = w.world().GetSystem<RenderScene>();
    struct Case {
        DrawList::Detail detail;
        int drawn;
    };
    const Case cases[] = {
        {{0, 0, 0}, 5},      // everything
        {{0, 0.05f, 0}, 4},  // the box at 90 m covers 1.9% of its distance
        {{0, 0.1f, 0}, 3},   // and the one at 30 m 5.8%
        {{2, 0, 0}, 2},      // by size alone: the tall box and the wall
        {{0, 1, 0}, 1},      // only the wall, 19.5 m away at its nearest with a 100 m diagonal
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.detail.smallest << ", share " << c.detail.smallestShare);
        DrawList list;
        list.Gather(scene, Slab(), DrawList::Pass::Main, vec3(0), c.detail);
        EXPECT_EQ(list.visible(), c.drawn);
        EXPECT_EQ(list.culled(), 5 - c.drawn);
    }
}

TEST_F(DrawListTest, RoundMeshesFarOffTakeTheirCoarseForm) {
    // A 1 m sphere (diagonal 1.73 m) near and far, and a box, which has no
    // coarse form, far.
    Add("sphere", {0, 0, 5});
    Add("sphere", {0, 0, 80});
    Add("box", {3, 0, 80});
    const MeshData& sphere = *MeshLibrary::Shared("sphere");
    ASSERT_TRUE(sphere.coarse);
    EXPECT_LT(sphere.coarse->triangleCount() * 2, sphere.triangleCount());
    EXPECT_EQ(MeshLibrary::Shared("box")->coarse, nullptr);

    DrawList list;
    list.Gather(w.world().GetSystem<RenderScene>(), Slab(), DrawList::Pass::Main, vec3(0), DrawList::Detail{0, 0, 0.1f});
    EXPECT_EQ(list.visible(), 3);
    std::size_t fine = 0, coarse = 0, boxes = 0;
    for (const DrawBatch& b : list.batches()) {
        if (b.mesh == &sphere) fine += b.instances.size();
        if (b.mesh == sphere.coarse.get()) {
            coarse += b.instances.size();
            EXPECT_FLOAT_EQ(b.instances.front().model[3].z, 80);
        }
        if (b.mesh == MeshLibrary::Shared("box").get()) boxes += b.instances.size();
    }
    EXPECT_EQ(fine, 1u);
    EXPECT_EQ(coarse, 1u);
    EXPECT_EQ(boxes, 1u);
}

TEST_F(DrawListTest, ShadowCastersOfSeveralViewsAreEachCulledToTheirOwnView) {
    Add("box", {0, 0, 10});
    Add("box", {0, 0, 60});
    Add("car", {20, 0, 60});
    Add("box", {0, 0, 90}).castShadows = false;
    Add("box", {0, 0, 95}, Material::Emissive);
    Add("box", {0, 0, 150});
    // A near slice, a far slice, and the whole slab.
    FrustumPlanes nearSlice = Slab(), farSlice = Slab();
    // This view ends at z = 30, and the next one starts at z = 40.
    nearSlice[5] = Plane{{0, 0, -1}, 30};
    farSlice[4] = Plane{{0, 0, 1}, -40};
    const FrustumPlanes views[] = {nearSlice, farSlice, Slab()};
    DrawList lists[3];
    DrawList::GatherShadowCasters(w.world().GetSystem<RenderScene>(), views, lists);
    // The near slice holds the box at 10, the far slice the box and the car at 60, and the slab
    // all three. The boxes at 90 and 95 lie within the far slice and the slab but do not count:
    // one has its shadow turned off, the other is emissive. The box at 150 is outside each view.
    const int expected[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lists[i].visible(), expected[i]);
        // Each view alone gathers the same.
        DrawList alone;
        alone.Gather(w.world().GetSystem<RenderScene>(), views[i], DrawList::Pass::ShadowCasters, vec3(0));
        EXPECT_EQ(alone.visible(), lists[i].visible());
        EXPECT_EQ(alone.culled(), lists[i].culled());
        EXPECT_EQ(alone.batches().size(), lists[i].batches().size());
    }
    EXPECT_EQ(lists[1].batches().size(), 2u) << "a box and a car";
}

TEST_F(DrawListTest, FollowsObjectsAsTheyMoveAndGoAway) {
    MeshRenderer& r = Add("sphere", {0, 0, 10});
    DrawList list;
    RenderScene& scene = w.world().GetSystem<RenderScene>();
    list.Gather(scene, Slab(), DrawList::Pass::Main, vec3(0));
    EXPECT_EQ(list.visible(), 1);
    r.transform().SetLocalPosition(vec3(0, 0, 200));
    list.Gather(scene, Slab(), DrawList::Pass::Main, vec3(0));
    EXPECT_EQ(list.visible(), 0);
    EXPECT_TRUE(list.batches().empty());
    // A big object whose centre is out of view still shows its near end.
    r.transform().SetLocalScale(vec3(1, 1, 250));
    list.Gather(scene, Slab(), DrawList::Pass::Main, vec3(0));
    EXPECT_EQ(list.visible(), 1);
    w.world().Destroy(&r.gameObject());
    w.Step();
    list.Gather(scene, Slab(), DrawList::Pass::Main, vec3(0));
    EXPECT_EQ(list.visible() + list.culled(), 0);
}

TEST_F(DrawListTest, SceneDataNamesMeshesAndMaterials) {
    w.Load("render/primitives.json");
    auto* box = w.Find("/Red Box").GetComponent<MeshRenderer>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->mesh(), "box");
    EXPECT_EQ(w.Find("/Marker").GetComponent<MeshRenderer>()->material, Material::Emissive);

    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"render/bad-mesh.json", "unknown mesh \"teapot\""},
        {"render/bad-material.json", "one of \"standard\" \"emissive\" \"windows\" \"road\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The file is loaded twice: here for the type of the exception, below for its text, which
        // must name both the bad value and the object's path.
        EXPECT_THROW(w.Load(c.file), DataError);
        try {
            w.Load(c.file);
        } catch (const DataError& e) {
            std::string text = e.what();
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
            EXPECT_NE(text.find("/Broken"), std::string::npos) << text;
        }
    }
}

}  // namespace
}  // namespace sr::test
