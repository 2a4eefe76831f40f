/*
 * Checks rotation conventions, parenting, LookAt and change tracking of Transform through the
 * world poses that come out. Poses are written as local values on objects of a TestWorld and read
 * back in world space, so each expected vector can be worked out by hand. The last test takes a
 * global change stamp, makes one change and asks the lowest object of a three-level chain whether
 * anything from it up to the root has changed since.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace sr::test {
namespace {

// Checks each component on its own, so a failure shows which axis is off. The tolerance is
// absolute, not scaled to the size of the values.
void ExpectNear(vec3 a, vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, EulerConventions) {
    // Positive pitch tips forward down; positive yaw turns it right seen from above.
    ExpectNear(EulerToQuat(vec3(90, 0, 0)) * vec3(0, 0, 1), vec3(0, -1, 0));
    ExpectNear(EulerToQuat(vec3(0, 90, 0)) * vec3(0, 0, 1), vec3(1, 0, 0));
    // Roll first, then pitch, then yaw.
    quat combined = EulerToQuat(vec3(30, 60, 10));
    // A quaternion product applies its rightmost factor first, so roll stands last here although
    // it acts first.
    quat stepwise = EulerToQuat(vec3(0, 60, 0)) * EulerToQuat(vec3(30, 0, 0)) * EulerToQuat(vec3(0, 0, 10));
    ExpectNear(combined * vec3(1, 2, 3), stepwise * vec3(1, 2, 3));
    // The round trip also fixes the range of the angles: a yaw of 270 must come back as 270, not
    // as -90.
    for (vec3 e : {vec3(10, 20, 30), vec3(0, 270, 0), vec3(80, 350, 5), vec3(0, 0, 0)})
        ExpectNear(QuatToEuler(EulerToQuat(e)), e, 1e-2f);
}

TEST(TransformTest, ChildrenFollowTheirParentAndKeepWorldPoseWhenMoved) {
    TestWorld w;
    GameObject& parent = w.world().CreateGameObject("Parent");
    GameObject& child = w.world().CreateGameObject("Child");
    parent.transform().SetLocalPosition(vec3(10, 0, 0));
    parent.transform().SetLocalEulerAngles(vec3(0, 90, 0));
    child.transform().SetLocalPosition(vec3(0, 0, 2));
    // With true the world pose is kept: the child stays at (0, 0, 2) and its local pose is
    // recomputed against the turned parent.
    child.SetParent(&parent, true);
    ExpectNear(child.transform().position(), vec3(0, 0, 2));
    child.SetParent(nullptr, true);
    // Detaching with true made the local pose equal the world pose again, (0, 0, 2). With false
    // that local pose is now kept and read in the parent's space: a yaw of 90 turns it to (2, 0,
    // 0), and the parent's position brings it to (12, 0, 0).
    child.SetParent(&parent, false);
    ExpectNear(child.transform().position(), vec3(10 + 2, 0, 0) - vec3(0, 0, 0) + vec3(0, 0, 0));
    ExpectNear(child.transform().forward(), vec3(1, 0, 0));
    EXPECT_EQ(child.Path(), "/Parent/Child");
    ExpectNear(parent.transform().InverseTransformPoint(child.transform().position()), child.transform().localPosition());
}

TEST(TransformTest, LookAtPointsForwardAtTheTarget) {
    TestWorld w;
    GameObject& o = w.world().CreateGameObject("Eye");
    o.transform().SetLocalPosition(vec3(1, 1, 1));
    // The target lies 10 m along -z. With up kept, this is a half turn about y, so right becomes
    // -x.
    o.transform().LookAt(vec3(1, 1, -9));
    ExpectNear(o.transform().forward(), vec3(0, 0, -1));
    ExpectNear(o.transform().up(), vec3(0, 1, 0));
    ExpectNear(o.transform().right(), vec3(-1, 0, 0));
    o.transform().LookAt(vec3(1, 5, 1));  // straight up must not produce NaN
    ExpectNear(o.transform().forward(), vec3(0, 1, 0));
}

TEST(TransformTest, AChainKnowsWhenAnythingAboveItChanged) {
    TestWorld w;
    GameObject& root = w.world().CreateGameObject("Root");
    GameObject& mid = w.world().CreateGameObject("Mid");
    GameObject& leaf = w.world().CreateGameObject("Leaf");
    GameObject& other = w.world().CreateGameObject("Other");
    mid.SetParent(&root, false);
    leaf.SetParent(&mid, false);
    struct Case {
        const char* name;
        std::function<void()> change;
        bool seen;
    };
    // The cases run in order on the same objects and their changes add up, so a new case has to
    // change something from the state the earlier ones left.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the same position written again", [&] { leaf.transform().SetLocalPosition(leaf.transform().localPosition()); },
         false},
        {"own position", [&] { leaf.transform().SetLocalPosition(vec3(1, 0, 0)); }, true},
        {"own scale", [&] { leaf.transform().SetLocalScale(vec3(1, 2, 1)); }, true},
        {"parent rotation", [&] { mid.transform().SetLocalEulerAngles(vec3(0, 30, 0)); }, true},
        {"root position", [&] { root.transform().SetPosition(vec3(0, 0, 5)); }, true},
        {"an unrelated object", [&] { other.transform().SetLocalPosition(vec3(3, 0, 0)); }, false},
        {"moved under another parent", [&] { mid.SetParent(&other, false); }, true},
    };
    for (const Case& c : cases) {
        // The stamp must be taken before the change, and anew for each case, or an earlier change
        // would count as seen.
        std::uint64_t taken = Transform::latestChangeStamp();
        c.change();
        EXPECT_EQ(leaf.transform().ChainChangedSince(taken), c.seen) << c.name;
        // Above the stop nothing counts.
        EXPECT_FALSE(leaf.transform().ChainChangedSince(taken, &leaf.transform())) << c.name;
    }
}

}  // namespace
}  // namespace sr::test
