/*
 * Checks the rules of taking damage, dying and reviving, and which receivers a hit reaches. The
 * fixture builds a 50-point character in an empty world and attaches both a world-wide death hook
 * and a listener on the character, so tests can compare how often each one runs. Hits are
 * delivered directly or through HitReceiver::Send, and their effect on health is checked without
 * stepping the world.
 */
#include "kits/shooter/CharacterHealth.h"
#include "kits/shooter/ShooterHooks.h"
#include "kits/shooter/ShooterTypes.h"
#include "kits/shooter/HitLog.h"
#include "platform/physics/PhysicsTypes.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace sr::test {
namespace {

class HealthTest : public ::testing::Test {
protected:
    HealthTest() {
        RegisterPhysicsTypes(w.types);
        RegisterShooterTypes(w.types);
        w.Register<HitLog>();
        GameObject& o = w.world().CreateGameObject("Fighter");
        o.SetActive(false);
        health = o.AddComponent<CharacterHealth>();
        // Set before activation, because activation is what fills health from the maximum.
        health->maxHealth = 50;
        o.SetActive(true);
        w.world().GetSystem<ShooterHooks>().death = [this](CharacterHealth& h) {
            // Records the health at each death, so the list gives both the number of deaths and
            // the value the hook saw.
            hookCalls.push_back(h.health);
            EXPECT_TRUE(h.dead()) << "the hook sees the character already dead";
        };
        health->AddDeathListener([this](CharacterHealth&) { ++notified; });
    }
    HitRecord Hit(float damage) { return HitRecord{damage, vec3(1, 2, 3), vec3(0, 0, 1), {}}; }

    TestWorld w;
    CharacterHealth* health = nullptr;
    std::vector<float> hookCalls;
    int notified = 0;
};

TEST_F(HealthTest, HitsTakeDamageUntilDeathThenCountNoMore) {
    EXPECT_FLOAT_EQ(health->health, 50) << "a fresh character starts at full health";
    health->OnHit(Hit(20));
    EXPECT_FLOAT_EQ(health->health, 30);
    EXPECT_FLOAT_EQ(health->fraction(), 0.6f);
    health->OnHit(Hit(-5));
    EXPECT_FLOAT_EQ(health->health, 30) << "a negative hit heals nobody";
    EXPECT_TRUE(hookCalls.empty());

    health->OnHit(Hit(45));
    EXPECT_TRUE(health->dead());
    EXPECT_FLOAT_EQ(health->health, 0) << "an overkill leaves health at zero, not below";
    for (int i = 0; i < 5; ++i) health->OnHit(Hit(10));
    health->Kill();
    EXPECT_EQ(hookCalls, std::vector<float>{0}) << "the death hook runs once however many hits keep coming";
    EXPECT_EQ(notified, 1);
    // The record keeps the full 45 of the killing hit, not the 30 points it could still take, and
    // the later hits of 10 leave it alone.
    EXPECT_EQ(health->lastHit().damage, 45) << "hits on the dead are not remembered";
}

TEST_F(HealthTest, OnlyTheFirstDeathIsNotifiedButEveryDeathRunsTheHook) {
    health->Kill();
    health->Revive();
    EXPECT_FALSE(health->dead());
    EXPECT_FLOAT_EQ(health->health, 50);
    // Reviving makes the character mortal again: 100 against 50 is a second death, so the hook
    // count reaches 2 while the listener count stays at 1.
    health->OnHit(Hit(100));
    EXPECT_EQ(hookCalls.size(), 2u);
    EXPECT_EQ(notified, 1) << "the kit's own listeners hear of the first death only";
}

TEST_F(HealthTest, AHitReachesEveryReceiverOfTheObjectHitAndOnlyThose) {
    auto* log = health->gameObject().AddComponent<HitLog>();
    GameObject& arm = w.world().CreateGameObject("Arm");
    arm.SetParent(&health->gameObject());
    GameObject& other = w.world().CreateGameObject("Other");
    auto* otherLog = other.AddComponent<HitLog>();
    w.Step();

    // Send returns how many receivers heard the hit. The arm has none, so its parent's two, health
    // and the log, are counted.
    EXPECT_EQ(HitReceiver::Send(arm, Hit(10)), 2) << "a limb without receivers passes the hit to its body";
    EXPECT_EQ(log->hits.size(), 1u);
    EXPECT_FLOAT_EQ(health->health, 40);
    EXPECT_TRUE(otherLog->hits.empty());

    log->SetEnabled(false);
    EXPECT_EQ(HitReceiver::Send(health->gameObject(), Hit(10)), 1) << "a disabled receiver hears nothing";
    EXPECT_EQ(log->hits.size(), 1u);
}

TEST_F(HealthTest, BadMaximumInDataFallsBackWithAWarning) {
    GameObject& o = w.world().CreateGameObject("Broken");
    o.SetActive(false);
    auto* broken = o.AddComponent<CharacterHealth>();
    broken->maxHealth = -3;
    o.SetActive(true);
    // The fallback is in place straight after activation, with no step, and health is filled from
    // the corrected maximum.
    EXPECT_FLOAT_EQ(broken->maxHealth, 100);
    EXPECT_FLOAT_EQ(broken->health, 100);
    EXPECT_TRUE(w.log.Contains("maxHealth -3"));
}

}  // namespace
}  // namespace sr::test
