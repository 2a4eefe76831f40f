/*
 * Checks the closed-form tests on upright capsules, SweptCapsuleGap and CapsuleSweepOnlyParts,
 * first on cases worked out by hand and then on random ones. A gap is the distance between the
 * capsules' straight middles less both radii, so it turns negative once they overlap. The random
 * cases are held against an independent answer: a sweep sampled in small steps, or Bullet's own
 * cast and contact queries. Fixed seeds keep the random sequences the same from run to run.
 */
#include "platform/physics/CapsuleShape.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace sr::test {
namespace {

// Rotation is about the vertical only, so capsules placed with this stay upright.
btTransform At(float x, float y, float z, float yawDegrees = 0) {
    return btTransform(btQuaternion(btVector3(0, 1, 0), glm::radians(yawDegrees)), btVector3(x, y, z));
}

// The gap found by walking the sweep in small steps: never below the closed
// form's, and within the walk's step of it.
double SampledGap(const btCapsuleShape& a, const btTransform& ta, const btVector3& motion, const btCapsuleShape& b,
                  const btTransform& tb) {
    double best = std::numeric_limits<double>::infinity();
    for (int i = 0; i <= 400; ++i) {
        btTransform t = ta;
        t.setOrigin(ta.getOrigin() + motion * btScalar(i / 400.0));
        // The capsule is set at 401 places along the way and measured there with zero motion. The
        // result therefore leans on the standing gap being right, which the table below checks by
        // hand.
        best = std::min(best, SweptCapsuleGap(a, t, btVector3(0, 0, 0), b, tb));
    }
    return best;
}

TEST(CapsuleShape, SweptGapMeasuresTheRoomTheCapsuleSweeps) {
    // The radii add up to 0.7, the number taken off in the cases below. Half the middles add up to
    // 0.5 + 0.6 = 1.1, which counts when one stands above the other.
    btCapsuleShape a(0.4f, 1.0f), b(0.3f, 1.2f);  // straight middles 1.0 and 1.2 long
    struct Case {
        const char* name;
        btTransform tb;
        btVector3 motion;
        double gap;
    };
    // The diagonal motion runs along the line x = z, and the point (1, 0) lies sqrt(0.5) from it.
    // Stopping short ends at z = 0.5, which leaves 1.5 between the middles. Where the middles
    // meet, their distance is 0 and the gap is -0.7, the lowest it can get for these radii.
    const Case cases[] = {
        {"side by side, standing", At(2, 0, 0), {0, 0, 0}, 2 - 0.7},
        {"one above the other", At(0, 3, 0), {0, 0, 0}, 3 - 1.1 - 0.7},
        {"passing beside it", At(1, 0, 0), {0, 0, 3}, 1 - 0.7},
        {"rising past its top", At(1, 0, 0), {0, 5, 0}, 1 - 0.7},
        {"walking through it", At(0, 0, 1), {0, 0, 2}, -0.7},
        {"stopping short of it", At(0, 0, 2), {0, 0, 0.5f}, 1.5 - 0.7},
        {"diagonally past it", At(1, 0, 0), {2, 0, 2}, std::sqrt(0.5) - 0.7},
        {"turned about the vertical", At(1.5f, 0.2f, 0, 70), {0, 0, 0}, 1.5 - 0.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(SweptCapsuleGap(a, At(0, 0, 0), c.motion, b, c.tb), c.gap, 1e-6);
    }

    std::mt19937 random(7);
    std::uniform_real_distribution<float> near(-2, 2), move(-1, 1), yaw(0, 360);
    for (int i = 0; i < 200; ++i) {
        const btTransform tb = At(near(random), near(random), near(random), yaw(random));
        const btVector3 motion(move(random), move(random), move(random));
        const double gap = SweptCapsuleGap(a, At(0, 0, 0), motion, b, tb);
        const double sampled = SampledGap(a, At(0, 0, 0), motion, b, tb);
        // The sweep contains every sampled place, so its smallest gap cannot be larger than the
        // sampled one.
        EXPECT_LE(gap, sampled + 1e-6);
        // Moving a capsule by some length changes its gap by at most that length. The true minimum
        // lies within one sampling step of a sample, so it can be lower by no more than
        // motion.length() / 400.
        EXPECT_GE(gap, std::max(sampled, -0.7) - motion.length() / 400 - 1e-6);
    }
}

TEST(CapsuleShape, AGapWithAMarginThatDriftedFromTheRadiusIsUnknown) {
    btCapsuleShape a(0.4f, 1.0f), b(0.3f, 1.2f);
    b.setLocalScaling(btVector3(2, 1, 2));
    // The qualified call runs the base class's setMargin directly, past any override in
    // btCapsuleShape. That is how the margin and the radius come apart.
    b.btConvexInternalShape::setMargin(0.1f);
    // Minus infinity fails every "gap larger than" comparison, so a caller that skips distant
    // capsules will not skip this one.
    EXPECT_EQ(SweptCapsuleGap(a, At(0, 0, 0), btVector3(0, 0, 0), b, At(5, 0, 0)),
              -std::numeric_limits<double>::infinity());
    // The motion leads straight away from b, yet the answer is false: without a known radius
    // nothing is ruled out.
    EXPECT_FALSE(CapsuleSweepOnlyParts(a, At(0, 0, 0), btVector3(1, 0, 0), b, At(-1, 0, 0)));
}

TEST(CapsuleShape, OnlyPartsWhenEveryContactFacesAcrossAnOpeningMotion) {
    btCapsuleShape a(0.4f, 1.0f), b(0.4f, 1.0f);
    struct Case {
        const char* name;
        btTransform tb;
        btVector3 motion;
        bool parts;
    };
    // At x = 0.8 the capsules just touch, as both radii are 0.4. Stepping up keeps the contact
    // sideways because the middles overlap in height. With b raised by 1.05 they no longer do: one
    // ends at 0.5, the other starts at 0.55, so the contact slants and rising closes it. Tilted
    // capsules and middles almost in one place get false even when the motion leads away.
    const Case cases[] = {
        {"stepping away", At(0.8f, 0, 0), {-0.1f, 0, 0}, true},
        {"sliding along it", At(0.8f, 0, 0), {0, 0, 0.1f}, true},
        {"stepping up beside it", At(0.8f, 0, 0), {0, 0.3f, 0}, true},
        {"walking into it", At(0.8f, 0, 0), {0.1f, 0, 0}, false},
        {"rising under its end", At(0.8f, 1.05f, 0), {0, 0.3f, 0}, false},
        {"standing on it", At(0, -1.8f, 0), {0, 0, 0.1f}, false},
        {"tilted", btTransform(btQuaternion(btVector3(1, 0, 0), 0.1f), btVector3(0.8f, 0, 0)), {-0.1f, 0, 0}, false},
        {"cores too close to tell", At(0.01f, 0, 0), {-0.1f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CapsuleSweepOnlyParts(a, At(0, 0, 0), c.motion, b, c.tb), c.parts);
    }
}

// What a character's sweep keeps of a hit: one it meets head on, never one
// it grazes or leaves.
class KeptHit : public btCollisionWorld::ClosestConvexResultCallback {
public:
    // `from` and `to` must differ, since the direction is their normalised difference.
    KeptHit(const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), direction_((to - from).normalized()) {}
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // A head-on hit has a dot product of -1, a grazing one about 0 and a parting one a
        // positive value. Refused hits return without touching m_closestHitFraction, so they
        // cannot hide a real hit that lies farther along.
        if (r.m_hitNormalLocal.dot(direction_) > btScalar(-1e-3)) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    btVector3 direction_;
};

class Overlap : public btCollisionWorld::ContactResultCallback {
public:
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // `deepest` starts at 0, so only negative distances, real penetration, ever change it.
        deepest = std::min(deepest, cp.getDistance());
        return 0;
    }
    btScalar deepest = 0;
};

// The character's sweeps skip a capsule these tests rule out; Bullet's own
// cast and contact between them must then have nothing to give. Capsules
// like a crowd's, packed round the moving one, with its three kinds of
// move: the step up, the walk across, the way down.
TEST(CapsuleShape, WhatTheTestsRuleOutBulletFindsNothingIn) {
    // The world keeps pointers to the three objects above it, so they are declared first and
    // destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btCapsuleShape a(0.35f, 1.1f), b(0.35f, 1.1f);
    btCollisionObject probe, other;
    probe.setCollisionShape(&a);
    other.setCollisionShape(&b);

    std::mt19937 random(11);
    std::uniform_real_distribution<float> angle(0, 6.2831853f), gap(-0.05f, 0.12f), height(-0.3f, 0.3f),
        yaw(0, 360), stride(0, 0.1f), unit(0, 1);
    int ruledOut = 0, keptHits = 0, apart = 0, overlaps = 0;
    for (int i = 0; i < 3000; ++i) {
        // The radii add up to 0.7, so the axes end up 0.65 to 0.82 apart: from slightly
        // overlapping to just clear, where a wrong answer is most likely.
        const float around = angle(random), distance = 0.7f + gap(random);
        const btVector3 from(100 + unit(random), 1.25f, -40 + unit(random));
        const btTransform ta(btQuaternion::getIdentity(), from);
        const btTransform tb = At(from.x() + distance * std::cos(around), from.y() + height(random),
                                  from.z() + distance * std::sin(around), yaw(random));
        const float heading = angle(random);
        // The two stride draws are separate, so the walk can stray from `heading`, but its length
        // stays within 0.1.
        const btVector3 motions[] = {{0, 0.3f, 0},
                                     {stride(random) * std::cos(heading), 0, stride(random) * std::sin(heading)},
                                     {0, -0.38f, 0}};
        for (const btVector3& motion : motions) {
            const btTransform to(btQuaternion::getIdentity(), from + motion);
            KeptHit hit(from, from + motion);
            btCollisionWorld::objectQuerySingle(&a, ta, to, &other, &b, tb, hit, 0);
            // Either test alone is enough to skip a capsule: it stays more than 0.02 away during
            // the whole sweep, or the motion only slides along it or leaves it.
            const bool out = SweptCapsuleGap(a, ta, motion, b, tb) > 0.02 || CapsuleSweepOnlyParts(a, ta, motion, b, tb);
            if (out) {
                ++ruledOut;
                EXPECT_FALSE(hit.hasHit()) << "at " << i;
            }
            keptHits += hit.hasHit();
        }
        probe.setWorldTransform(ta);
        other.setWorldTransform(tb);
        Overlap overlap;
        world.contactPairTest(&probe, &other, overlap);
        // Contact is tested for the capsule standing still, hence the zero motion.
        if (SweptCapsuleGap(a, ta, btVector3(0, 0, 0), b, tb) > 0.01) {
            ++apart;
            EXPECT_GE(overlap.deepest, 0) << "at " << i;
        }
        overlaps += overlap.deepest < 0;
    }
    // Both kinds met often enough for the checks above to mean something.
    EXPECT_GT(ruledOut, 3000);
    // These counts come from 9000 sweeps and 3000 contact tests. If a change to the ranges above
    // made one outcome rare, the loop could pass while checking almost nothing.
    EXPECT_GT(keptHits, 300);
    EXPECT_GT(apart, 500);
    EXPECT_GT(overlaps, 300);
}

}  // namespace
}  // namespace sr::test
