/*
 * Runs RayTestBox and Bullet's rayTestSingle on the same ray, object and shape, and compares what
 * each leaves in its own result callback. The first test sweeps 8000 random cases and wants equal
 * bits; the second uses one fixed box to show how a fraction already in the callback limits new
 * hits.
 */
#include "platform/physics/RayTestBox.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace sr::test {
namespace {

// Compares bytes because == takes 0 and -0 as equal and would hide a flipped sign. The fourth
// component of btVector3 stays out of it.
bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(&a.x(), &b.x(), sizeof(btScalar)) == 0 && std::memcmp(&a.y(), &b.y(), sizeof(btScalar)) == 0 &&
           std::memcmp(&a.z(), &b.z(), sizeof(btScalar)) == 0;
}

// Wheel rays (short, mostly downward, now and then through a face at a
// slant, from inside, grazing an edge or missing) against boxes from a kerb
// to a city's ground, turned and tilted: every hit, miss, fraction, point and
// normal the same as Bullet's own ray test gives, to the bit.
TEST(RayTestBox, GivesBulletsOwnRayTestToTheBit) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(-1, 1), size(0.05f, 1), angle(-3.14159f, 3.14159f);
    const float scales[] = {0.2f, 2, 30, 800};
    int hits = 0, misses = 0;
    for (int i = 0; i < 8000; ++i) {
        // Scale goes by i % 4 and turn by i % 2, so scales 0.2 and 30 get the tilted axis while 2
        // and 800 turn about y alone.
        const float scale = scales[i % 4];
        btBoxShape box(btVector3(size(random), size(random) * 0.5f, size(random)) * scale);
        if (i % 3 == 0) box.setMargin(0.01f);
        btCollisionObject object;
        object.setCollisionShape(&box);
        const btQuaternion turn = i % 2 ? btQuaternion(btVector3(0, 1, 0), angle(random))
                                        : btQuaternion(btVector3(unit(random), 1, unit(random)).normalized(),
                                                       angle(random));
        const btTransform at(turn, btVector3(unit(random), unit(random), unit(random)) * 400);
        object.setWorldTransform(at);
        // A point on the box's top face in world space. The ray starts 0 to 1.2 above it and drops
        // 0.5 to 2.5, so some rays end short of the face.
        const btVector3 top = at(btVector3(unit(random), 1, unit(random)) * box.getHalfExtentsWithMargin());
        const btVector3 from = top + btVector3(unit(random), 1 + unit(random), unit(random)) * 0.6f;
        const btVector3 to = from + btVector3(unit(random) * 0.3f, -1.5f + unit(random), unit(random) * 0.3f);
        const btTransform rayFrom(btQuaternion::getIdentity(), from), rayTo(btQuaternion::getIdentity(), to);

        btCollisionWorld::ClosestRayResultCallback bullet(from, to), ours(from, to);
        btCollisionWorld::rayTestSingle(rayFrom, rayTo, &object, &box, at, bullet);
        RayTestBox(rayFrom, rayTo, object, box, at, ours);
        SCOPED_TRACE(i);
        // Checked before the rest, as Bullet's callback fills in normal and point only on a hit.
        ASSERT_EQ(bullet.hasHit(), ours.hasHit());
        ASSERT_EQ(std::memcmp(&bullet.m_closestHitFraction, &ours.m_closestHitFraction, sizeof(btScalar)), 0);
        if (!bullet.hasHit()) {
            ++misses;
            continue;
        }
        ASSERT_TRUE(SameBits(bullet.m_hitNormalWorld, ours.m_hitNormalWorld));
        ASSERT_TRUE(SameBits(bullet.m_hitPointWorld, ours.m_hitPointWorld));
        ++hits;
    }
    // Keeps the sweep meaningful: without enough of both outcomes, equal results would prove
    // little.
    EXPECT_GT(hits, 2000);
    EXPECT_GT(misses, 1000);
}

// A nearer hit already held is kept, as Bullet's own test keeps it.
TEST(RayTestBox, KeepsANearerHitAlreadyFound) {
    btBoxShape box(btVector3(2, 0.5f, 2));
    btCollisionObject object;
    object.setCollisionShape(&box);
    const btTransform at(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));
    const btVector3 from(0, 1, 0), to(0, -1, 0);
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    // The box top is at y = -0.5 + 0.5 = 0 and the ray runs from 1 to -1, so the hit lies at 0.5,
    // beyond the 0.25 already held.
    ray.m_closestHitFraction = 0.25f;
    RayTestBox(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to), object, box,
               at, ray);
    EXPECT_FALSE(ray.hasHit());
    EXPECT_EQ(ray.m_closestHitFraction, 0.25f);
    ray.m_closestHitFraction = 1;
    RayTestBox(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to), object, box,
               at, ray);
    ASSERT_TRUE(ray.hasHit());
    EXPECT_NEAR(ray.m_closestHitFraction, 0.5f, 0.01f);
    EXPECT_NEAR(ray.m_hitNormalWorld.y(), 1, 1e-4f);
}

}  // namespace
}  // namespace sr::test
