/*
 * Checks that a TransformStamp tells whether anything from an object up through its parents has
 * changed since the stamp's last Update, and that the optional stop object cuts that chain short.
 */
#include "platform/physics/TransformStamp.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace sr::test {
namespace {

TEST(TransformStamp, NoticesEveryChangeOnTheWayUpAndNothingElse) {
    TestWorld w;
    GameObject& root = w.world().CreateGameObject("Root");
    GameObject& mid = w.world().CreateGameObject("Mid");
    GameObject& leaf = w.world().CreateGameObject("Leaf");
    GameObject& other = w.world().CreateGameObject("Other");
    mid.SetParent(&root);
    leaf.SetParent(&mid);

    struct Case {
        const char* what;
        std::function<void()> change;
        bool noticed;
    };
    // The rows run in order and their changes add up. The unrelated object has to come before the
    // row that makes it Mid's parent, since from then on it is part of the chain.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"own position", [&] { leaf.transform().localPosition.x += 1; }, true},
        {"own scale", [&] { leaf.transform().localScale.y = 2; }, true},
        {"parent rotation", [&] { mid.transform().SetLocalEulerAngles(vec3(0, 30, 0)); }, true},
        {"root position", [&] { root.transform().localPosition.z = 5; }, true},
        {"an unrelated object", [&] { other.transform().localPosition.x = 3; }, false},
        {"moved under another parent", [&] { mid.SetParent(&other, false); }, true},
        {"moved to the root", [&] { mid.SetParent(nullptr, false); }, true},
    };
    TransformStamp stamp;
    EXPECT_TRUE(stamp.Update(leaf)) << "a fresh stamp knows nothing";
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(stamp.Update(leaf), c.noticed) << c.what;
        // The call above also stored the new state, so the same change is not reported twice.
        EXPECT_FALSE(stamp.Update(leaf)) << c.what << ", checked again";
    }

    // Up to a stop: what lies above it does not count.
    TransformStamp toMid;
    // The first result is ignored: this call just records the state to compare with.
    toMid.Update(leaf, &mid);
    mid.transform().localPosition.x += 4;
    EXPECT_FALSE(toMid.Update(leaf, &mid));
    leaf.transform().localPosition.x += 4;
    EXPECT_TRUE(toMid.Update(leaf, &mid));
    // Stopping at the object itself: an empty chain, whatever moves.
    TransformStamp none;
    // With no link to compare, even a fresh stamp reports no change, unlike the first Update
    // above.
    EXPECT_FALSE(none.Update(leaf, &leaf));
    leaf.transform().localPosition.x += 4;
    EXPECT_FALSE(none.Update(leaf, &leaf));
}

}  // namespace
}  // namespace sr::test
