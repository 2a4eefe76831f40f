/*
 * Checks that TransformStamp reports a change once when something moves or is relinked between an
 * object and the top of its hierarchy, or a given stop. One stamp is carried through a table of
 * changes to a Root, Mid, Leaf chain, with Update called twice after each. Two further stamps then
 * cover a chain that ends early and an empty one.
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
        bool relinked;  // other objects on the chain, not only other poses
    };
    // The cases build on each other, so their order matters. Other has to move while it is still
    // unrelated, because the next case makes it Mid's parent and so part of the leaf's chain.
    const Case cases[] = {
        {"nothing", [] {}, false, false},
        {"own position", [&] { leaf.transform().SetLocalPosition(leaf.transform().localPosition() + vec3(1, 0, 0)); },
         true, false},
        {"own scale", [&] { leaf.transform().SetLocalScale(vec3(1, 2, 1)); }, true, false},
        {"parent rotation", [&] { mid.transform().SetLocalEulerAngles(vec3(0, 30, 0)); }, true, false},
        {"root position", [&] { root.transform().SetLocalPosition(vec3(0, 0, 5)); }, true, false},
        {"an unrelated object", [&] { other.transform().SetLocalPosition(vec3(3, 0, 0)); }, false, false},
        {"moved under another parent", [&] { mid.SetParent(&other, false); }, true, true},
        {"moved to the root", [&] { mid.SetParent(nullptr, false); }, true, true},
        {"moved under a parent again", [&] { mid.SetParent(&root, false); }, true, true},
    };
    TransformStamp stamp;
    EXPECT_TRUE(stamp.Update(leaf)) << "a fresh stamp knows nothing";
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(stamp.Update(leaf), c.noticed) << c.what;
        EXPECT_EQ(stamp.relinked(), c.relinked) << c.what;
        // The first Update took in the new state, so a second one with no change between must find
        // nothing and also drop the relinked flag.
        EXPECT_FALSE(stamp.Update(leaf)) << c.what << ", checked again";
        EXPECT_FALSE(stamp.relinked()) << c.what << ", checked again";
    }

    // Up to a stop: what lies above it does not count.
    TransformStamp toMid;
    toMid.Update(leaf, &mid);
    {
        vec3 v = mid.transform().localPosition();
        v.x += 4;
        mid.transform().SetLocalPosition(v);
    }
    // Mid itself moved here, so the stop is left out of the chain along with its parents; only the
    // leaf counts.
    EXPECT_FALSE(toMid.Update(leaf, &mid));
    {
        vec3 v = leaf.transform().localPosition();
        v.x += 4;
        leaf.transform().SetLocalPosition(v);
    }
    EXPECT_TRUE(toMid.Update(leaf, &mid));
    // Stopping at the object itself: an empty chain, whatever moves.
    TransformStamp none;
    // Even the first Update gives false here, unlike the fresh stamp above, since there is no
    // object to take in.
    EXPECT_FALSE(none.Update(leaf, &leaf));
    {
        vec3 v = leaf.transform().localPosition();
        v.x += 4;
        leaf.transform().SetLocalPosition(v);
    }
    EXPECT_FALSE(none.Update(leaf, &leaf));
}

}  // namespace
}  // namespace sr::test
