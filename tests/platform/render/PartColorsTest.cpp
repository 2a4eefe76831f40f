/*
 * Checks that PartColors sets the colours of child renderers, found by slash-separated paths below
 * its object, once that object becomes active. The person is inactive while it is built, so the
 * list of parts is complete before it is applied.
 */
#include "platform/render/MeshRenderer.h"
#include "platform/render/PartColors.h"
#include "platform/render/RenderTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

TEST(PartColorsTest, RecoloursNamedPartsWhenFirstActiveAndSkipsUnknownOnes) {
    TestWorld world;
    RegisterRenderTypes(world.types);
    GameObject& person = world.world().CreateGameObject("Person");
    person.SetActive(false);
    GameObject& torso = world.world().CreateGameObject("Torso");
    torso.SetParent(&person, false);
    GameObject& hair = world.world().CreateGameObject("Hair");
    hair.SetParent(&torso, false);
    auto* hairRenderer = hair.AddComponent<MeshRenderer>();
    auto* torsoRenderer = torso.AddComponent<MeshRenderer>();
    auto* colors = person.AddComponent<PartColors>();
    colors->parts = {{"Torso/Hair", {0.9f, 0.8f, 0.1f, 1}}, {"Torso/Hat", {1, 0, 0, 1}}};

    EXPECT_EQ(hairRenderer->color.r, 1) << "nothing changes before the object is active";
    person.SetActive(true);
    EXPECT_FLOAT_EQ(hairRenderer->color.g, 0.8f);
    EXPECT_FLOAT_EQ(torsoRenderer->color.g, 1) << "parts that are not named keep their colour";
    // A path without a matching object is only logged, and the valid entry beside it still takes
    // effect.
    EXPECT_TRUE(world.log.Contains("no part 'Torso/Hat'"));
}

}  // namespace
}  // namespace sr::test
