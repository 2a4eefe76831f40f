/*
 * Checks that cached world matrices agree with the transforms themselves along a chain of three
 * parented objects, that an answer stands until the cache is told to forget, and that a move of
 * the topmost parent then reaches the deepest child.
 */
#include "platform/core/GameObject.h"
#include "platform/render/WorldPoses.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

void ExpectSame(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << "column " << c << ", row " << r;
}

TEST(WorldPosesTest, GivesEachTransformsWorldMatrixAndFollowsMovesFromFrameToFrame) {
    TestWorld w;
    GameObject& block = w.world().CreateGameObject("Block");
    block.transform().SetLocalPosition(vec3(60, 0, -120));
    block.transform().SetLocalEulerAngles(vec3(0, 90, 0));
    GameObject& house = w.world().CreateGameObject("House");
    house.SetParent(&block, false);
    house.transform().SetLocalPosition(vec3(10, 0, 5));
    house.transform().SetLocalScale(vec3(8, 6, 10));
    GameObject& roof = w.world().CreateGameObject("Roof");
    roof.SetParent(&house, false);
    roof.transform().SetLocalPosition(vec3(0, 0.6f, 0));
    roof.transform().SetLocalEulerAngles(vec3(0, 0, 30));

    WorldPoses poses;
    poses.Forget();
    // The deepest child is asked for first, when neither parent's matrix has been requested yet.
    for (const GameObject* o : {&roof, &house, &block}) ExpectSame(poses.Of(o->transform()), o->transform().localToWorldMatrix());

    // Within a frame the first answer stands; the next frame sees the move,
    // down the whole chain.
    block.transform().SetLocalPosition(vec3(0, 0, 0));
    const glm::mat4 before = poses.Of(roof.transform());
    ExpectSame(poses.Of(roof.transform()), before);
    poses.Forget();
    ExpectSame(poses.Of(roof.transform()), roof.transform().localToWorldMatrix());
    // Only the block moved, from (60, 0, -120) to the origin with its turn unchanged, so the roof
    // shifts equally far: sqrt(3600 + 14400), about 134.
    EXPECT_GT(glm::length(vec3(before[3]) - vec3(poses.Of(roof.transform())[3])), 100);
}

}  // namespace
}  // namespace sr::test
